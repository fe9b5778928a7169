#include "platform/linux/runtime_folder.h"
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
    bool isPrivateFolder (const juce::File& folder, bool followLink)
    {
        struct stat st {};
        auto path = folder.getFullPathName().toRawUTF8();
        if ((followLink ? stat (path, &st) : lstat (path, &st)) != 0)
            return false;
        return S_ISDIR (st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
    }

    // The folder at `path`, made private if it is not there; File() if it is there but not ours alone.
    juce::File privateFolderAt (const juce::File& folder)
    {
        if (mkdir (folder.getFullPathName().toRawUTF8(), 0700) != 0 && errno != EEXIST)
            return {};
        return isPrivateFolder (folder, false) ? folder : juce::File();
    }

    juce::File folderFromVariable (const char* name)
    {
        auto value = juce::String (juce::CharPointer_UTF8 (getenv (name)));
        return juce::File::isAbsolutePath (value) ? juce::File (value) : juce::File();
    }
}

juce::File private_runtime_folder()
{
    auto runtime = folderFromVariable ("XDG_RUNTIME_DIR");
    if (runtime != juce::File() && isPrivateFolder (runtime, true))
        return runtime;

    auto temp = folderFromVariable ("TMPDIR");
    if (temp == juce::File())
        temp = juce::File ("/tmp");
    auto ours = privateFolderAt (temp.getChildFile ("deskpanel-" + juce::String ((int) getuid())));
    if (ours != juce::File())
        return ours;

    auto home = folderFromVariable ("HOME");
    return home != juce::File() ? privateFolderAt (home.getChildFile (".deskpanel-runtime")) : juce::File();
}
}
