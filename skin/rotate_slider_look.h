#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// A rotary knob: a fixed knob picture and a pointer that turns through 95 % of the
// slider's rotary range. Both pictures lie under the program folder's "img\".
class rotate_slider_look : public juce::LookAndFeel_V3
{
public:
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                           juce::Slider&) override;

    static juce::String knobImage();
    static juce::String pointerImage();
    // Where the pointer of a knob centred at (centreX, centreY) is drawn.
    static juce::AffineTransform pointerTransform (float angle, float centreX, float centreY);
    static float pointerAngle (float proportion, float startAngle, float endAngle);
};
