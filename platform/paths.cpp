#include "platform/paths.h"

namespace platform
{
namespace
{
    juce::File& overriddenFolder()
    {
        static juce::File folder;
        return folder;
    }
}

juce::File program_folder()
{
    if (overriddenFolder() != juce::File())
        return overriddenFolder();
    // Asked for every picture a page loads, and finding the executable resolves links on
    // every call: it does not move while the program runs.
    static const auto executableFolder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    return executableFolder;
}

juce::String program_path (const juce::String& backslashPath)
{
    auto native = backslashPath.replaceCharacter ('\\', juce::File::getSeparatorChar());
    return program_folder().getFullPathName() + native;
}

juce::File program_file (const juce::String& backslashPath)
{
    return juce::File (program_path (backslashPath));
}

void set_program_folder_for_testing (const juce::File& folder)
{
    overriddenFolder() = folder;
}
}
