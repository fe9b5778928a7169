#pragma once
#include "skingen.h"

// The record page (recorder_painters.cpp).
namespace skingen::paint
{
    void recordPage (juce::Graphics&, const Face&);     // background; text: title|hint
    void recordButton (juce::Graphics&, const Face&);   // a red dot and the text
    void stopButton (juce::Graphics&, const Face&);     // a red square
    void pauseButton (juce::Graphics&, const Face&);    // two bars
    void resumeButton (juce::Graphics&, const Face&);   // a triangle
    void playButton (juce::Graphics&, const Face&);     // a triangle
    void saveButton (juce::Graphics&, const Face&);     // an arrow into a tray
}
