#include "recorder/take_files.h"
#include "platform/paths.h"

namespace take_files
{
    TakeNames take_names (const juce::Time& t)
    {
        const auto stem = juce::String::formatted ("data%d%d%d%d%d", t.getMonth(), t.getDayOfMonth(),
                                                   t.getHours(), t.getMinutes(), t.getSeconds());
        return { stem + ".wav", stem + ".flac" };
    }

    juce::File take_folder()
    {
        return platform::program_file ("\\wav");
    }

    void empty_take_folder (const juce::File& folder)
    {
        if (! folder.isDirectory() || folder.isSymbolicLink())
            return;

        // Collected first: deleting while the directory is being read could skip entries.
        juce::Array<juce::File> found;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories,
                                                                juce::File::FollowSymlinks::no))
            found.add (entry.getFile());

        for (const auto& file : found)
            if (file.isAChildOf (folder))
                file.deleteFile();   // a link goes as a link; a folder only when already empty
    }

    SaveTarget decide_save_target (const juce::File& chosen)
    {
        const auto name = chosen.getFileName();
        if (name.endsWithIgnoreCase (".mp3"))
            return { chosen, SaveTarget::Format::mp3, false };
        if (name.endsWithIgnoreCase (".flac"))
            return { chosen, SaveTarget::Format::flac, false };
        return { juce::File (chosen.getFullPathName() + ".mp3"), SaveTarget::Format::mp3, true };
    }

    bool is_in_take_folder (const juce::File& target, const juce::File& folder)
    {
        return target == folder || target.isAChildOf (folder);
    }

    bool write_through_temporary (const juce::File& target, const std::function<bool (const juce::File&)>& write)
    {
        juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
        if (! write (temporary.getFile()) || ! temporary.getFile().existsAsFile())
            return false;
        return temporary.overwriteTargetFileWithTemporary();   // the destructor removes what is left
    }
}
