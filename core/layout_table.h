#pragma once
#include <juce_graphics/juce_graphics.h>

// Component positions by layout. Of the full table only the plug-in list's bounds
// (entries 466 to 473) are ever read, so that is all a table holds.
struct LayoutTable
{
    static constexpr int size = 482;
    int entries[size] {};

    int operator[] (int index) const { return index >= 0 && index < size ? entries[index] : 0; }
    juce::Rectangle<int> bounds (int first) const { return { (*this)[first], (*this)[first + 1], (*this)[first + 2], (*this)[first + 3] }; }

    static const LayoutTable& small();
    static const LayoutTable& normal();
};

enum class Layout { small, normal };

// pmode 1 → small, 2 → normal, anything else by density: small from 121 dpi up.
Layout choose_layout (int pmode, int dpi);
