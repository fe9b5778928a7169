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
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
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
