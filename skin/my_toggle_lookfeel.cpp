#include "skin/my_toggle_lookfeel.h"
#include "skin/skin_image.h"

juce::String my_toggle_lookfeel::switchImage (bool ticked)
{
    return juce::String (juce::CharPointer_UTF8 (ticked ? "\\img\\按钮\\按钮2.png" : "\\img\\按钮\\按钮.png"));
}

void my_toggle_lookfeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                           bool isMouseOverButton, bool isButtonDown)
{
    const int w = button.getWidth(), h = button.getHeight();
    drawTickBox (g, button, 4.0f, (float) (h - 50) * 0.5f, 50.0f, (float) h,
                 button.getToggleState(), button.isEnabled(), isMouseOverButton, isButtonDown);

    g.setColour (button.findColour (juce::ToggleButton::textColourId)
                       .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (juce::jmin ((float) h * 0.75f, 15.0f));
    g.drawFittedText (button.getButtonText(), 55, 0, w - 57, h, juce::Justification::centredLeft, 10, 0.7f);
}

void my_toggle_lookfeel::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                      bool ticked, bool, bool, bool)
{
    skin::draw_image_at (g, skin::program_image (switchImage (ticked)));
}
