#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_devices/juce_audio_devices.h>

// The effect-graph page: built beside the main page and kept hidden.
class GraphDocumentComponent : public juce::Component
{
public:
    GraphDocumentComponent (juce::AudioPluginFormatManager& formatManager, juce::AudioDeviceManager& deviceManager);
    ~GraphDocumentComponent() override;

private:
    juce::AudioPluginFormatManager& formatManager;
    juce::AudioDeviceManager& deviceManager;
};
