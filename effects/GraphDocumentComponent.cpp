#include "effects/GraphDocumentComponent.h"

GraphDocumentComponent::GraphDocumentComponent (juce::AudioPluginFormatManager& fm, juce::AudioDeviceManager& dm)
    : formatManager (fm), deviceManager (dm)
{
}

GraphDocumentComponent::~GraphDocumentComponent() = default;
