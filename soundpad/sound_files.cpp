#include "soundpad/sound_files.h"
#include "core/app_state.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

namespace sound_files
{
juce::File folder()
{
    return platform::program_file ("\\sound\\" + language_folder());
}

juce::Array<juce::File> scan (const juce::File& soundFolder)
{
    if (! soundFolder.isDirectory())
        return {};
    return soundFolder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::noCycles);
}

juce::String name_of (const juce::File& file)
{
    return file.getFileNameWithoutExtension();
}

juce::Rectangle<int> button_bounds (int index)
{
    return { (index % 3) * 107 + 15, (index / 3) * 54 + 20, 92, 34 };
}

int pad_height (int fileCount)
{
    return ((fileCount + 3) / 3) * 54 + 20;
}

bool is_plain_file_name (const juce::String& name)
{
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    // Both separators on both builds: the hot-key files move between them.
    if (name.containsAnyOf ("/\\"))
        return false;
   #if JUCE_WINDOWS
    // "C:name" would name a file relative to a drive's current folder.
    if (name.containsChar (':'))
        return false;
   #endif
    return true;
}

juce::File child_named (const juce::File& folder, const juce::String& component)
{
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + component);
}

juce::File sound_for_name (const juce::File& soundFolder, const juce::String& name)
{
    if (! is_plain_file_name (name))
        return {};
    return child_named (soundFolder, name + ".mp3");
}

bool import_file (const juce::File& source, const juce::File& soundFolder)
{
    if (! soundFolder.isDirectory())
        return false;
    return platform::copy_file_safely (source, child_named (soundFolder, source.getFileName()));
}
}
