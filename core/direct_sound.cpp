#include "core/direct_sound.h"
#include "core/app_state.h"
#include "core/first_picture.h"
#include "core/process_globals.h"
#include "platform/sound_device_types.h"

juce::String direct_sound_device_pattern()
{
    return "*" + get_device_name() + "*";
}

juce::String open_direct_sound_device (juce::AudioDeviceManager& manager)
{
    // A device that has just connected may not be listed yet (the system reports new endpoints
    // asynchronously), so the lists are read anew before they are matched.
    if (auto* type = manager.getCurrentDeviceTypeObject())
        type->scanForDevices();

    return manager.initialise (2, 2, nullptr, true, direct_sound_device_pattern(), nullptr);
}

void prepare_direct_sound_manager (juce::AudioDeviceManager& manager)
{
    manager.getAvailableDeviceTypes();   // creates and scans the types once (JUCE keeps the scan itself private)
    manager.setCurrentAudioDeviceType ("DirectSound", true);
    open_direct_sound_device (manager);
}

namespace
{
    // Made, its set-up not yet done: message thread only, as the manager is.
    juce::AudioDeviceManager* waitingForSetUp = nullptr;

    bool set_up_if_waiting()
    {
        if (direct_sound_manager == nullptr || direct_sound_manager != waitingForSetUp)
            return false;
        waitingForSetUp = nullptr;

        // Its only type: JUCE's initialise would otherwise switch to the first type (WASAPI on
        // Windows) whose names match the model.
        direct_sound_manager->addAudioDeviceType (platform::create_direct_sound_type());
        prepare_direct_sound_manager (*direct_sound_manager);
        return true;
    }
}

juce::AudioDeviceManager* get_direct_sound_manager()
{
    if (direct_sound_manager == nullptr)
    {
        direct_sound_manager = never_deleted<juce::AudioDeviceManager>();
        waitingForSetUp = direct_sound_manager;
        // At start (the record page asks while the window is built) the set-up waits for the
        // window's first picture, unless a reopening comes first; otherwise it happens now.
        run_after_first_picture ([] { set_up_if_waiting(); });
    }
    return direct_sound_manager;
}

void close_direct_sound_device()
{
    if (direct_sound_manager != nullptr && direct_sound_manager->getCurrentAudioDevice() != nullptr)
        direct_sound_manager->closeAudioDevice();
}

void reopen_direct_sound_device()
{
    if (direct_sound_manager != nullptr && ! set_up_if_waiting())   // a set-up opens it
        open_direct_sound_device (*direct_sound_manager);
}
