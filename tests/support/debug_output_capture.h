#pragma once
// The lines the code under test writes to the debugger output (platform::debug_output) while
// this lives, as a debugger would receive them: standard error on Linux, the system's
// debug-output buffer (DBWIN) on Windows, only this process's lines.
#include <juce_core/juce_core.h>
#include <memory>

class CapturedDebugOutput
{
public:
    CapturedDebugOutput();
    ~CapturedDebugOutput();

    // Everything received so far, in order; ends the capture.
    juce::String text();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
