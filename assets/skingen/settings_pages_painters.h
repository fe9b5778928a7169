#pragma once
#include "skingen.h"

// The EQ, RGB light and device information pages (settings_pages_painters.cpp).
namespace skingen::paint
{
    // Backgrounds, 822 × 238; text: the page's captions separated by '|'.
    void eqPage (juce::Graphics&, const Face&);      // presets title, levels title, level 1, level 2
    void lightPage (juce::Graphics&, const Face&);   // mode, brightness
    void aboutPage (juce::Graphics&, const Face&);   // left column, right column, then the rows' captions

    // The light modes, 74 × 74: a glyph over the mode's name.
    void lightOff (juce::Graphics&, const Face&);
    void lightOn (juce::Graphics&, const Face&);
    void lightBreath (juce::Graphics&, const Face&);
    void lightCycle (juce::Graphics&, const Face&);

    // The light colours, 60 × 60: a swatch of the colour (ARGB) over the colour's name.
    template <juce::uint32 argb> void lightColour (juce::Graphics&, const Face&);
}
