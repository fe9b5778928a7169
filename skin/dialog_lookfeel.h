#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The default look of every window of the panel.
class dialog_lookfeel : public juce::LookAndFeel_V4
{
public:
    dialog_lookfeel();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
};
