#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Text buttons of the graph page and the plug-in list: one translucent white face for
// every button, whatever its own colour; lighter under the mouse, darker while pressed.
class flat_btn_look : public juce::LookAndFeel_V3
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;
};
