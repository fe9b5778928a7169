#pragma once
#include "platform/linux/pulse_server_watch.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

namespace platform
{
// The "DirectSound" device type on Linux: the sound server's sinks and (non-monitor) sources by
// their descriptions. Lists change when the server reports new or removed endpoints; the
// listeners hear of it on the message thread.
class PulseDeviceType : public juce::AudioIODeviceType,
                        private juce::AsyncUpdater
{
public:
    PulseDeviceType();
    ~PulseDeviceType() override;

    void scanForDevices() override;
    juce::StringArray getDeviceNames (bool wantInputNames) const override;
    int getDefaultDeviceIndex (bool forInput) const override;
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override   { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;

private:
    std::unique_ptr<PulseServerWatch> watch;
    PulseEndpoints endpoints;   // what the lists show (message thread)

    void handleAsyncUpdate() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PulseDeviceType)
};
}
