#include "effects/InternalPluginFormat.h"

juce::String GraphIOProcessor::nameOfType (IODeviceType type)
{
    switch (type)
    {
        case audioInputNode: return juce::String::fromUTF8 ("音频输入");
        case audioOutputNode: return juce::String::fromUTF8 ("音频输出");
        case midiInputNode: return "Midi Input";
        case midiOutputNode: return "Midi Output";
        default: return {};
    }
}

const juce::String GraphIOProcessor::getName() const
{
    return nameOfType (getType());
}

InternalPluginFormat::InternalPluginFormat()
{
    GraphIOProcessor (GraphIOProcessor::audioInputNode).fillInPluginDescription (audioInDesc);
    GraphIOProcessor (GraphIOProcessor::audioOutputNode).fillInPluginDescription (audioOutDesc);
    GraphIOProcessor (GraphIOProcessor::midiInputNode).fillInPluginDescription (midiInDesc);
}

const juce::PluginDescription* InternalPluginFormat::descriptionOfType (int type) const
{
    switch (type)
    {
        case audioInputFilter: return &audioInDesc;
        case audioOutputFilter: return &audioOutDesc;
        case midiInputFilter: return &midiInDesc;
        default: return nullptr;
    }
}

void InternalPluginFormat::createPluginInstance (const juce::PluginDescription& desc, double, int,
                                                 PluginCreationCallback callback)
{
    std::unique_ptr<juce::AudioPluginInstance> instance;

    if (desc.name == audioOutDesc.name)
        instance = std::make_unique<GraphIOProcessor> (GraphIOProcessor::audioOutputNode);
    else if (desc.name == audioInDesc.name)
        instance = std::make_unique<GraphIOProcessor> (GraphIOProcessor::audioInputNode);
    else if (desc.name == midiInDesc.name)
        instance = std::make_unique<GraphIOProcessor> (GraphIOProcessor::midiInputNode);

    const juce::String error (instance == nullptr ? "Invalid internal filter name" : "");
    callback (std::move (instance), error);
}
