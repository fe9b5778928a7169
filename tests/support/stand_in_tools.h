#pragma once
// Stand-ins for system tools (Linux): shell scripts found first on the search path while this
// lives, each adding "<its path> <arguments>" as a line to a record, so a test sees which
// tools the code under test started and with what.
#include <juce_core/juce_core.h>
#include <initializer_list>
#include <memory>
#include "support/scoped_env.h"

class StandInTools
{
public:
    // The scripts go to <folder>/bin.
    StandInTools (const juce::File& folder, std::initializer_list<const char*> tools);

    juce::File recordFile() const { return bin.getChildFile ("ran.txt"); }
    juce::String record() const { return recordFile().loadFileAsString(); }

private:
    juce::File bin;
    std::unique_ptr<ScopedEnv> path;
};
