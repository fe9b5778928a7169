#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include <memory>

namespace platform
{
    // The device type of the panel's shared sound device, named "DirectSound". Windows: JUCE's
    // own DirectSound type. Linux: ours over the Pulse sound server (PulseAudio or PipeWire),
    // which lists the endpoints by the names the user sees ("Microphone (ZR7 USB Audio)"),
    // monitors of outputs left out of the inputs.
    std::unique_ptr<juce::AudioIODeviceType> create_direct_sound_type();
}
