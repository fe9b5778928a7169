#include "skin/mode_btn_lookfeel.h"
#include "skin/skin_image.h"

void mode_btn_lookfeel::setImages (const juce::String& p1, const juce::String& p2,
                                   const juce::String& p3, const juce::String& p4)
{
    skin::skin_loader load;
    over     = load.onFirstUse (p1);
    on       = load.onFirstUse (p2);
    normal   = load.onFirstUse (p3);
    disabled = load.onFirstUse (p4);
}

void set_folder_images (mode_btn_lookfeel& look, const juce::String& folder)
{
    look.setImages (folder + "3.png", folder + "4.png", folder + "2.png", folder + "1.png");
}

void mode_btn_lookfeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                          bool isMouseOverButton, bool isButtonDown)
{
    drawTickBox (g, button, 0.0f, 0.0f, 128.0f, 30.0f,
                 button.getToggleState(), button.isEnabled(), isMouseOverButton, isButtonDown);
}

void mode_btn_lookfeel::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                     bool ticked, bool isEnabled, bool isMouseOverButton, bool)
{
    const auto& image = ! isEnabled        ? disabled.get()
                      : ticked             ? on.get()
                      : isMouseOverButton  ? over.get()
                                           : normal.get();
    skin::draw_image_at (g, image);
}
