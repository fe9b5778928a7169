#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Would show the driver status of the kernel control interface (channels, sample rate,
// buffer size, three levels). Like the interface itself, nothing in the panel creates it.
class driver_settings_view : public juce::Component
{
public:
    driver_settings_view();

    void setControlsEnabled (bool enabled);

    // From the kernel device's last status, without notifications; nothing while the
    // device is absent or has no valid status.
    void refreshFromDevice();

    juce::ComboBox channelSelector, rateSelector, bufferSelector;
    juce::Slider levelSliders[3];
    juce::Label levelLabels[3];
    juce::ToggleButton monitorToggle;

private:
    void resized() override;
};
