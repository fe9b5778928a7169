#include "support/stand_in_tools.h"

StandInTools::StandInTools (const juce::File& folder, std::initializer_list<const char*> tools)
    : bin (folder.getChildFile ("bin"))
{
    bin.createDirectory();
    for (auto* tool : tools)
    {
        auto script = bin.getChildFile (tool);
        script.replaceWithText ("#!/bin/sh\necho \"$0 $*\" >> \"" + recordFile().getFullPathName() + "\"\n", false, false, "\n");
        script.setExecutePermission (true);
    }
    const auto searchPath = bin.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", {});
    path = std::make_unique<ScopedEnv> ("PATH", searchPath.toRawUTF8());
}
