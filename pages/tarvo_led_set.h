#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The RGB light page: one of the main page's six pages (page code 2), for the device's light.
class tarvo_led_set : public juce::Component
{
public:
    tarvo_led_set();

    // Sets the page from the device page's block, without sending anything.
    void refreshFromDevice();
};
