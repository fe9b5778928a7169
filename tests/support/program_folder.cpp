#include "support/program_folder.h"
#include "platform/paths.h"
#include <juce_events/juce_events.h>

ScopedProgramFolder::ScopedProgramFolder()
    : root (juce::File::createTempFile ("deskpanel-program"))
{
    root.createDirectory();
    for (auto* sub : { "setting", "ui/ktcn", "ui/kten", "sound/ktcn", "sound/kten", "effect", "vst", "wav", "drv" })
        root.getChildFile (sub).createDirectory();
    platform::set_program_folder_for_testing (root);
}

ScopedProgramFolder::~ScopedProgramFolder()
{
    platform::set_program_folder_for_testing ({});
    root.deleteRecursively();
}

juce::File ScopedProgramFolder::file (const juce::String& backslashPath) const
{
    return juce::File (root.getFullPathName() + backslashPath.replaceCharacter ('\\', juce::File::getSeparatorChar()));
}

void ScopedProgramFolder::writeSettings (const juce::String& text) const
{
    settingsFile().replaceWithText (text);
}

bool run_until (std::function<bool()> condition, int timeoutMs)
{
    auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return true;
}
