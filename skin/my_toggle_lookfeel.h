#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// A switch picture followed by the button's text. The two pictures lie under the
// program folder's "img\按钮\", the same in both languages, and are asked for at each paint.
class my_toggle_lookfeel : public juce::LookAndFeel_V3
{
public:
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool isMouseOverButton, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;

    static juce::String switchImage (bool ticked);
};
