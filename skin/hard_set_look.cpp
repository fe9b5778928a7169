#include "skin/hard_set_look.h"
#include "skin/skin_image.h"

void hard_set_look::setImages (const juce::String& p1, const juce::String& p2,
                               const juce::String& p3, const juce::String& p4)
{
    skin::skin_loader load;
    normal   = load.onFirstUse (p1);
    over     = load.onFirstUse (p2);
    down     = load.onFirstUse (p3);
    disabled = load.onFirstUse (p4);
}

void hard_set_look::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                      bool isMouseOverButton, bool isButtonDown)
{
    const int w = button.getWidth(), h = button.getHeight();
    drawTickBox (g, button, 4.0f, (float) ((h - w) / 2), (float) w, (float) h,
                 button.getToggleState(), button.isEnabled(), isMouseOverButton, isButtonDown);
}

void hard_set_look::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                 bool, bool isEnabled, bool isMouseOverButton, bool isButtonDown)
{
    const auto& image = ! isEnabled        ? disabled.get()
                      : isButtonDown       ? down.get()
                      : isMouseOverButton  ? over.get()
                                           : normal.get();
    skin::draw_image_at (g, image);
}
