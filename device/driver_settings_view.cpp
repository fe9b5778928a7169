#include "device/driver_settings_view.h"
#include "core/process_globals.h"
#include "device/kernel_device.h"

driver_settings_view::driver_settings_view()
{
    for (int i = 1; i <= 8; ++i)
        channelSelector.addItem (juce::String (i), i);
    rateSelector.addItem ("44100", 1);
    rateSelector.addItem ("48000", 2);
    int id = 1;
    for (auto size : { 32, 64, 128, 256, 512 })
        bufferSelector.addItem (juce::String (size), id++);

    for (auto* c : { (juce::Component*) &channelSelector, (juce::Component*) &rateSelector,
                     (juce::Component*) &bufferSelector, (juce::Component*) &monitorToggle })
        addAndMakeVisible (c);
    for (int i = 0; i < 3; ++i)
    {
        levelSliders[i].setRange (0, 100, 1);
        addAndMakeVisible (levelSliders[i]);
        addAndMakeVisible (levelLabels[i]);
    }
}

void driver_settings_view::resized()
{
    auto area = getLocalBounds().reduced (4);
    auto row = area.removeFromTop (24);
    channelSelector.setBounds (row.removeFromLeft (row.getWidth() / 3).reduced (2));
    rateSelector.setBounds (row.removeFromLeft (row.getWidth() / 2).reduced (2));
    bufferSelector.setBounds (row.reduced (2));
    monitorToggle.setBounds (area.removeFromTop (24));
    for (int i = 0; i < 3; ++i)
    {
        auto line = area.removeFromTop (24);
        levelLabels[i].setBounds (line.removeFromRight (50));
        levelSliders[i].setBounds (line);
    }
}

void driver_settings_view::setControlsEnabled (bool enabled)
{
    for (auto& s : levelSliders)
        s.setEnabled (enabled);
    monitorToggle.setEnabled (enabled);
}

void driver_settings_view::refreshFromDevice()
{
    auto* device = kernel_device_instance;
    if (device == nullptr || device->status.statusValid == 0)
        return;

    const auto& s = device->status;
    if (s.channels() >= 1 && s.channels() <= 8)
        channelSelector.setSelectedId (s.channels(), juce::dontSendNotification);
    rateSelector.setSelectedId (s.sampleRate() == 44100 ? 1 : 2, juce::dontSendNotification);

    int id = 1;
    for (auto size : { 32, 64, 128, 256, 512 })
    {
        if (s.bufferSize() == size)
            bufferSelector.setSelectedId (id, juce::dontSendNotification);
        ++id;
    }

    setControlsEnabled (s.controlsEnabled != 0);

    // Labels and sliders take bytes 3, 2 and 1 of the status word, in this order.
    for (int i = 0; i < 3; ++i)
    {
        auto percent = (int) s.percentages[2 - i];
        levelLabels[i].setText (juce::String::formatted ("%d%%", percent), juce::dontSendNotification);
        levelSliders[i].setValue (percent, juce::dontSendNotification);
    }
}
