#include "platform/linux/pulse_device_type.h"
#include "platform/linux/pulse_audio_device.h"
#include "platform/sound_device_types.h"

namespace platform
{
namespace
{
    juce::StringArray descriptions (const std::vector<PulseEndpoint>& list)
    {
        juce::StringArray names;
        for (auto& e : list)
            names.add (e.description);
        return names;
    }

    std::optional<PulseEndpoint> find_endpoint (const std::vector<PulseEndpoint>& list, const juce::String& description)
    {
        if (description.isNotEmpty())
            for (auto& e : list)
                if (e.description == description)
                    return e;
        return std::nullopt;
    }

    int index_of (const std::vector<PulseEndpoint>& list, const std::optional<PulseEndpoint>& endpoint)
    {
        if (endpoint)
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].name == endpoint->name)
                    return (int) i;
        return -1;
    }
}

PulseDeviceType::PulseDeviceType()
    : juce::AudioIODeviceType ("DirectSound"),
      watch (std::make_unique<PulseServerWatch> ([this] { triggerAsyncUpdate(); }))
{
}

PulseDeviceType::~PulseDeviceType()
{
    watch.reset();
    cancelPendingUpdate();
}

void PulseDeviceType::scanForDevices()
{
    endpoints = watch->fetch (2000);
}

void PulseDeviceType::handleAsyncUpdate()
{
    auto latest = watch->latest();
    if (latest == endpoints)
        return;

    endpoints = std::move (latest);
    callDeviceChangeListeners();
}

juce::StringArray PulseDeviceType::getDeviceNames (bool wantInputNames) const
{
    return descriptions (wantInputNames ? endpoints.inputs : endpoints.outputs);
}

int PulseDeviceType::getDefaultDeviceIndex (bool forInput) const
{
    // The server's default; a monitor as default source is no input of ours, so the first one.
    const auto& list = forInput ? endpoints.inputs : endpoints.outputs;
    const auto& name = forInput ? endpoints.defaultSource : endpoints.defaultSink;

    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return (int) i;
    return 0;
}

int PulseDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const
{
    if (auto* d = dynamic_cast<PulseAudioDevice*> (device))
        return asInput ? index_of (endpoints.inputs, d->inputEndpoint())
                       : index_of (endpoints.outputs, d->outputEndpoint());
    return -1;
}

juce::AudioIODevice* PulseDeviceType::createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName)
{
    auto output = find_endpoint (endpoints.outputs, outputDeviceName);
    auto input = find_endpoint (endpoints.inputs, inputDeviceName);

    if (! output && ! input)
        return nullptr;

    return new PulseAudioDevice (output ? outputDeviceName : inputDeviceName, std::move (output), std::move (input));
}

std::unique_ptr<juce::AudioIODeviceType> create_direct_sound_type()
{
    return std::make_unique<PulseDeviceType>();
}
}
