#include "recorder/record_panel.h"
#include "recorder/recPanel.h"

record_panel::record_panel() = default;

record_panel::~record_panel()
{
    content.reset();   // its teardown clears activeRecorderPanel
}

void record_panel::setRecorder (std::unique_ptr<recPanel> recorder)
{
    content = std::move (recorder);
    if (content != nullptr)
        addAndMakeVisible (content.get());
}

void record_panel::paint (juce::Graphics& g)
{
    background.drawAt (g);
}
