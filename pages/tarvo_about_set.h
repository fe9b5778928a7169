#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The device information page: one of the main page's six pages (page code 5), showing
// what the device page's two information records hold.
class tarvo_about_set : public juce::Component
{
public:
    tarvo_about_set();

    // Shows the device page's two information records.
    void refreshFromDevice();
};
