#include "app/direct_sound.h"
#include "app/app_state.h"

// Placeholder until the sound device type lands: the manager exists but opens nothing.
juce::AudioDeviceManager* direct_sound_manager = nullptr;

juce::AudioDeviceManager* get_direct_sound_manager()
{
    if (direct_sound_manager == nullptr)
        direct_sound_manager = new juce::AudioDeviceManager();
    return direct_sound_manager;
}

void close_direct_sound_device()
{
    if (direct_sound_manager != nullptr)
        direct_sound_manager->closeAudioDevice();
}

void reopen_direct_sound_device() {}

juce::String direct_sound_device_pattern() { return "*" + get_device_name() + "*"; }

void prepare_direct_sound_manager (juce::AudioDeviceManager&) {}

juce::String open_direct_sound_device (juce::AudioDeviceManager&) { return {}; }
