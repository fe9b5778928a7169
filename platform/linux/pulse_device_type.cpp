#include "platform/linux/pulse_device_type.h"
#include "platform/linux/pulse_audio_device.h"
#include "platform/sound_device_types.h"
#include <algorithm>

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

    // Every endpoint the user would know by this name, the most recent first. The list is a
    // snapshot: by the time a device opens, one of them may be gone (unplugged, or another
    // program's endpoint of the same name removed) while another by that name is there, so
    // the device tries them in turn rather than failing on the first.
    std::vector<PulseEndpoint> endpoints_named (const std::vector<PulseEndpoint>& list, const juce::String& description)
    {
        std::vector<PulseEndpoint> named;
        if (description.isNotEmpty())
            for (auto& e : list)
                if (e.description == description)
                    named.push_back (e);
        std::stable_sort (named.begin(), named.end(), [] (auto& a, auto& b) { return a.index > b.index; });
        return named;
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
    auto outputs = endpoints_named (endpoints.outputs, outputDeviceName);
    auto inputs = endpoints_named (endpoints.inputs, inputDeviceName);

    if (outputs.empty() && inputs.empty())
        return nullptr;

    return new PulseAudioDevice (! outputs.empty() ? outputDeviceName : inputDeviceName, std::move (outputs), std::move (inputs));
}

std::unique_ptr<juce::AudioIODeviceType> create_direct_sound_type()
{
    return std::make_unique<PulseDeviceType>();
}
}
