#pragma once
#include "skingen.h"

// The painters of the window frame and of the shared looks (shell_painters.cpp). A page
// that brings its own kind of picture adds its painters in a file of its own with a header
// of its own, as main_page_painters.cpp and main_page_painters.h do.
namespace skingen::paint
{
    // Window title bar (the row's text is the program's name) and its buttons.
    void titleBar (juce::Graphics&, const Face&);
    void closeButton (juce::Graphics&, const Face&);
    void effectsButton (juce::Graphics&, const Face&);
    void updateButton (juce::Graphics&, const Face&);

    // Slider tracks (state disabled for "1.png") and thumbs.
    void levelTrack (juce::Graphics&, const Face&);        // vertical, one mark per level 0..8
    void plainTrack (juce::Graphics&, const Face&);        // horizontal
    void brightnessTrack (juce::Graphics&, const Face&);   // horizontal, dark to bright
    void eqTrack (juce::Graphics&, const Face&);           // 200 × 50, marks for 0..15
    void roundThumb (juce::Graphics&, const Face&);
    void faderThumb (juce::Graphics&, const Face&);        // 54 × 50, the cap centred

    void knob (juce::Graphics&, const Face&);
    void knobPointer (juce::Graphics&, const Face&);
    void comboBox (juce::Graphics&, const Face&);
    void switchToggle (juce::Graphics&, const Face&);      // state on or normal (off)
    void appIcon (juce::Graphics&, const Face&);
}
