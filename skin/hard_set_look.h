#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "skin/skin_image.h"

// Toggle buttons drawn as plain image buttons: the picture follows the mouse and the
// enabled state only, never the toggle state.
class hard_set_look : public juce::LookAndFeel_V3
{
public:
    // Skin image names: p1 normal, p2 mouse-over, p3 pressed, p4 disabled.
    void setImages (const juce::String& p1, const juce::String& p2,
                    const juce::String& p3, const juce::String& p4);

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool isMouseOverButton, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;

    skin::PictureOnFirstUse normal, over, down, disabled;
};
