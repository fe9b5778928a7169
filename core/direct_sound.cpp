#include "core/direct_sound.h"
#include "core/app_state.h"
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
    // Message thread only, as the manager is.
    bool setUpDeferred = false;
    juce::AudioDeviceManager* waitingForSetUp = nullptr;   // made while the set-up was deferred

    void set_up_direct_sound_manager (juce::AudioDeviceManager& manager)
    {
        // Its only type: JUCE's initialise would otherwise switch to the first type (WASAPI on
        // Windows) whose names match the model.
        manager.addAudioDeviceType (platform::create_direct_sound_type());
        prepare_direct_sound_manager (manager);
    }

    bool set_up_if_waiting()
    {
        if (direct_sound_manager == nullptr || direct_sound_manager != waitingForSetUp)
            return false;
        waitingForSetUp = nullptr;
        set_up_direct_sound_manager (*direct_sound_manager);
        return true;
    }
}

void defer_direct_sound_set_up()
{
    setUpDeferred = true;
}

void complete_direct_sound_set_up()
{
    setUpDeferred = false;
    set_up_if_waiting();
}

juce::AudioDeviceManager* get_direct_sound_manager()
{
    if (direct_sound_manager == nullptr)
    {
        direct_sound_manager = never_deleted<juce::AudioDeviceManager>();
        if (setUpDeferred)
            waitingForSetUp = direct_sound_manager;
        else
            set_up_direct_sound_manager (*direct_sound_manager);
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
