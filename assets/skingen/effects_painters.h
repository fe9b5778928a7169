#pragma once
#include "skingen.h"

// The effect page (effects_painters.cpp).
namespace skingen::paint
{
    // 600 × 765 background of the graph page; text: title|hint.
    void effectPage (juce::Graphics&, const Face&);
}
