#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "skin/skin_image.h"

// The custom preset page's effect list: the whole box is one picture per state; the
// selected text is drawn over it by the box's own label.
class combox_look_blue : public juce::LookAndFeel_V3
{
public:
    // Skin image names: p1 normal, p2 button down, p3 kept but never drawn, p4 disabled.
    void setImages (const juce::String& p1, const juce::String& p2,
                    const juce::String& p3, const juce::String& p4);

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    skin::PictureOnFirstUse spare, down, disabled, normal;
};
