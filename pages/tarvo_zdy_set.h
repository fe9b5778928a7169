#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The custom preset page: one of the main page's six pages (page code 4), for the device's
// custom reverb, echo and microphone presets.
class tarvo_zdy_set : public juce::Component
{
public:
    tarvo_zdy_set();

    // Sets the page's on/off pairs from the device page's block, without sending anything.
    void refreshFromDevice();

    // Enables the preset controls (the main page turns them off for wireless models).
    void setControlsEnabled (bool enabled);
};
