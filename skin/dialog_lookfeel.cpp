#include "skin/dialog_lookfeel.h"
#include "platform/cjk_font.h"

dialog_lookfeel::dialog_lookfeel() = default;

juce::Typeface::Ptr dialog_lookfeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto face = platform::typeface_for (font))
        return face;
    return LookAndFeel_V4::getTypefaceForFont (font);
}
