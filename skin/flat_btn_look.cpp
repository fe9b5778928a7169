#include "skin/flat_btn_look.h"

void flat_btn_look::drawButtonBackground (juce::Graphics& g, juce::Button&, const juce::Colour&,
                                          bool isMouseOverButton, bool isButtonDown)
{
    g.fillAll (juce::Colours::white.withAlpha (0.4f));
    if (isMouseOverButton)
        g.fillAll (juce::Colours::white.withAlpha (0.1f));
    if (isButtonDown)
        g.fillAll (juce::Colours::black.withAlpha (0.1f));
}
