#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // The folder of the running program; every path the panel uses is formed from it.
    juce::File program_folder();

    // Program folder + a path written Windows-style from it ("\setting\set.ini",
    // "\ui\ktcn\"): the one place where backslashes become native separators.
    juce::File program_file (const juce::String& backslashPath);

    // The same text form: program folder + backslash path, as a native path string.
    juce::String program_path (const juce::String& backslashPath);

    // Tests run many panels' worth of files side by side: they point the program folder elsewhere.
    void set_program_folder_for_testing (const juce::File& folder);
}
