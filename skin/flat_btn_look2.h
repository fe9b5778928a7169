#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "skin/skin_image.h"

// The small text buttons of a sound button: an image per state, text drawn on top.
class flat_btn_look2 : public juce::LookAndFeel_V3
{
public:
    // Skin image names: p1 mouse-over, p2 pressed, p3 normal, p4 disabled.
    void setImages (const juce::String& p1, const juce::String& p2,
                    const juce::String& p3, const juce::String& p4);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool isMouseOverButton, bool isButtonDown) override;

    // Where the text of a w × h button goes and how tall it is.
    struct TextPlacement
    {
        float fontHeight;
        juce::Rectangle<int> area;
    };
    static TextPlacement placeText (int w, int h, bool connectedOnLeft, bool connectedOnRight);

    skin::PictureOnFirstUse normal, over, down, disabled;
};
