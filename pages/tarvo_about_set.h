#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The device information page. Still empty: it takes its place on the main page so
// navigation and enabling already reach it.
class tarvo_about_set : public juce::Component
{
public:
    tarvo_about_set();

    // Shows the device page's two information records.
    void refreshFromDevice();
};
