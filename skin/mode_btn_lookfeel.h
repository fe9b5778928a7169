#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "skin/skin_image.h"

// The panel's image toggles: the picture shows on/off and the mouse; pressing the mouse
// adds nothing of its own (a pressed toggle looks as it does under the mouse).
class mode_btn_lookfeel : public juce::LookAndFeel_V3
{
public:
    // Skin image names: p1 mouse-over, p2 on, p3 normal, p4 disabled.
    void setImages (const juce::String& p1, const juce::String& p2,
                    const juce::String& p3, const juce::String& p4);

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool isMouseOverButton, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;

    skin::PictureOnFirstUse over, on, disabled, normal;
};

// Gives a look the four pictures of a toggle folder ("eq\\Radio\\"): 1.png disabled,
// 2.png normal, 3.png mouse-over, 4.png on (passed as 3, 4, 2, 1).
void set_folder_images (mode_btn_lookfeel& look, const juce::String& folder);
