#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The EQ page: presets and the two EQ levels of the device. Still empty: it takes its
// place on the main page so navigation and enabling already reach it.
class tarvo_eq3_set : public juce::Component
{
public:
    tarvo_eq3_set();

    // Sets the page from the device page's block, without sending anything.
    void refreshFromDevice();
};
