#include "soundpad/SoundPlayerLibrary.h"
#include "core/process_globals.h"
#include "platform/mci.h"

const char* const SoundPlayerLibrary::exportNames[11] = {
    "Load", "Cleanup", "Play", "Pause", "Stop", "WaitForCompletion",
    "SetVolume", "GetVolume", "GetDuration", "GetCurrentPosition", "SetPositions"
};

bool SoundPlayerLibrary::load (const juce::String& path)
{
    auto file = juce::File (path);
    if (! module.open (file.getParentDirectory(), file.getFileName()))
        return false;

    for (auto* name : exportNames)
    {
        auto* function = module.find (name);
        if (juce::String (name) == "Load")
            playerLoad = reinterpret_cast<int (*) (const wchar_t*)> (function);
        else if (juce::String (name) == "Play")
            playerPlay = reinterpret_cast<int (*)()> (function);
        else if (juce::String (name) == "Stop")
            playerStop = reinterpret_cast<int (*)()> (function);
        else if (juce::String (name) == "SetVolume")
            playerSetVolume = reinterpret_cast<int (*) (int)> (function);
    }
    return true;
}

void SoundPlayerLibrary::unload()
{
    if (module.isOpen())
        module.close();
    playerLoad = nullptr;
    playerPlay = nullptr;
    playerStop = nullptr;
    playerSetVolume = nullptr;
}

void closeMciDevice (int& id)
{
    if (id == 0)
        return;
    platform::mci_send_command (id, platform::mciStop, platform::mciNotify | platform::mciWait);
    if (id != 0)
    {
        platform::mci_send_command (id, platform::mciClose, platform::mciNotify | platform::mciWait);
        id = 0;
    }
}
