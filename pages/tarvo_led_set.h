#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The RGB light page. Still empty: it takes its place on the main page so navigation and
// enabling already reach it.
class tarvo_led_set : public juce::Component
{
public:
    tarvo_led_set();

    // Sets the page from the device page's block, without sending anything.
    void refreshFromDevice();
};
