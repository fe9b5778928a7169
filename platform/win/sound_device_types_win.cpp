#include "platform/sound_device_types.h"

namespace platform
{
std::unique_ptr<juce::AudioIODeviceType> create_direct_sound_type()
{
    return std::unique_ptr<juce::AudioIODeviceType> (juce::AudioIODeviceType::createAudioIODeviceType_DirectSound());
}
}
