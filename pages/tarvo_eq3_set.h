#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The EQ page: one of the main page's six pages (page code 3), for the device's EQ presets
// and its two EQ levels.
class tarvo_eq3_set : public juce::Component
{
public:
    tarvo_eq3_set();

    // Sets the page from the device page's block, without sending anything.
    void refreshFromDevice();
};
