#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The custom preset page. Still empty: it takes its place on the main page so navigation
// and enabling already reach it.
class tarvo_zdy_set : public juce::Component
{
public:
    tarvo_zdy_set();

    // Sets the page's on/off pairs from the device page's block, without sending anything.
    void refreshFromDevice();

    // Enables the preset controls (the main page turns them off for wireless models).
    void setControlsEnabled (bool enabled);
};
