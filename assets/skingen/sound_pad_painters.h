#pragma once
#include "skingen.h"

// The sound-effect pad (sound_pad_painters.cpp).
namespace skingen::paint
{
    // A sound's tile (71 x 34): the name button shows its top, or all of it without a key;
    // the key label below it shows the top again, so the two read as one tile.
    void soundTile (juce::Graphics&, const Face&);
    void soundDelete (juce::Graphics&, const Face&);    // 21 x 17, a cross
    void soundKeyMenu (juce::Graphics&, const Face&);   // 21 x 17, a keyboard key and an arrow
    void importButton (juce::Graphics&, const Face&);   // text: the caption
}
