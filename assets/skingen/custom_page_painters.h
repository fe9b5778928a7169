#pragma once
#include "skingen.h"

// The custom preset page (custom_page_painters.cpp).
namespace skingen::paint
{
    // 822 × 238 behind the page; text: the captions separated by '|' (title, list hint,
    // switches title, switch 1, switch 2).
    void customPageBackground (juce::Graphics&, const Face&);

    // 102 × 30 buttons: the list download and the device's own save.
    void refreshButton (juce::Graphics&, const Face&);
    void saveSelfButton (juce::Graphics&, const Face&);
}
