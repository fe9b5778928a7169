#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

// The effect graph's own input and output nodes. Their names are Chinese whatever the
// language: a description's name and uid come from them, so every saved document carries
// "音频输入" and "音频输出".
class GraphIOProcessor : public juce::AudioProcessorGraph::AudioGraphIOProcessor
{
public:
    using AudioGraphIOProcessor::AudioGraphIOProcessor;

    const juce::String getName() const override;

    static juce::String nameOfType (IODeviceType);
};

// The plug-in format of the internal nodes: audio input, audio output and MIDI input.
class InternalPluginFormat : public juce::AudioPluginFormat
{
public:
    enum InternalFilterType
    {
        audioInputFilter = 0,
        audioOutputFilter,
        midiInputFilter
    };

    InternalPluginFormat();

    // The description of an internal node type; null for any other number.
    const juce::PluginDescription* descriptionOfType (int type) const;

    juce::String getName() const override { return "Internal"; }
    void findAllTypesForFile (juce::OwnedArray<juce::PluginDescription>&, const juce::String&) override {}
    bool fileMightContainThisPluginType (const juce::String&) override { return false; }
    juce::String getNameOfPluginFromIdentifier (const juce::String& id) override { return id; }
    bool pluginNeedsRescanning (const juce::PluginDescription&) override { return false; }
    bool doesPluginStillExist (const juce::PluginDescription&) override { return true; }
    bool canScanForPlugins() const override { return false; }
    bool isTrivialToScan() const override { return true; }
    juce::StringArray searchPathsForPlugins (const juce::FileSearchPath&, bool, bool) override { return {}; }
    juce::FileSearchPath getDefaultLocationsToSearch() override { return {}; }
    bool requiresUnblockedMessageThreadDuringCreation (const juce::PluginDescription&) const override { return false; }

private:
    // Compares the name with the output, input and MIDI input descriptions, in that order.
    void createPluginInstance (const juce::PluginDescription&, double initialSampleRate,
                               int initialBufferSize, PluginCreationCallback) override;

    juce::PluginDescription audioInDesc, audioOutDesc, midiInDesc;
};
