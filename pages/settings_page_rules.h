#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <cstdint>
#include "device/DeviceParameterBlock.h"

// The rules of the EQ, light and device information pages that need no window: what the
// block's bytes show and what a click does to a copy of the block.

//==============================================================================
// EQ page

namespace eq_page
{
    constexpr int presetCount = 11;
    constexpr int maxLevel = 15;

    // The preset buttons' image folders, by the value of eqPreset (byte 21).
    extern const char* const presetFolders[presetCount];
}

// An EQ level 0..15 as its label shows it: "%d%%" of v * 100 / 15, truncated ("6%" for 1).
// A byte beyond the slider's range shows as far as the slider goes.
juce::String eq_level_percent_text (int level);

// The preset button that eqPreset lights (0..10), or -1 for none.
int eq_preset_lit (std::uint8_t eqPreset);

//==============================================================================
// RGB light page

namespace light_page
{
    // ledMode (byte 16).
    enum Mode : std::uint8_t
    {
        off = 0,
        on = 1,
        breath = 2,
        cycle = 3
    };

    constexpr int modeCount = 4;
    constexpr int colourCount = 8;
    constexpr int maxBrightness = 7;

    // The mode buttons in the page's order (off, on, Cycle, Breath): their byte 16 value
    // and image folder.
    struct ModeButton
    {
        Mode value;
        const char* folder;
    };
    extern const ModeButton modeButtons[modeCount];

    // The colour buttons in screen order (White ... Orange): the value they store in
    // ledColour (byte 17) and their image folder; their bit in ledColourMask (byte 18) is
    // 1 << (value - 1).
    struct ColourButton
    {
        std::uint8_t value;
        const char* folder;
    };
    extern const ColourButton colourButtons[colourCount];

    std::uint8_t colour_bit (int colourIndex);

    // What the light's bytes show. The slider's enabled state is left as it is for a mode
    // byte above 3.
    enum class SliderState
    {
        enabled,
        disabled,
        unchanged
    };
    struct View
    {
        int litMode = -1;   // index into modeButtons, or -1
        SliderState slider = SliderState::unchanged;
        bool coloursEnabled = false;
        std::array<bool, colourCount> colourLit {};
    };
    View view_of (const DeviceParameterBlock& block);

    // A click on colour button `colourIndex`, applied to a copy of the block. In Breath mode it
    // toggles the colour's bit in the mask, but never empties the mask; in any other mode it
    // chooses the single colour. Says what the buttons show afterwards.
    struct ColourClick
    {
        bool clickedLit = true;
        bool othersOff = false;   // the single colour: every other colour goes dark
    };
    ColourClick apply_colour_click (DeviceParameterBlock& copy, int colourIndex);
}

// A brightness 0..7 as its label shows it: "%d%%" of (v + 1) * 100 / 8, truncated ("12%"
// for 0). A byte beyond the slider's range shows as far as the slider goes.
juce::String brightness_percent_text (int brightness);

//==============================================================================
// Device information page

namespace about_page
{
    constexpr int fieldsShown = 4;   // fields 1..4 of each record
    // The row (top to bottom) of each field 1..4: model name, then fields 4, 2 and 3.
    constexpr int rowOfField[fieldsShown] = { 0, 2, 3, 1 };
    constexpr int rowY[fieldsShown] = { 49, 74, 99, 124 };
    constexpr int leftColumnX = 272, rightColumnX = 541;
}

// Whether the records swap columns: model class 2 shows the paired unit's record on the left.
bool about_columns_swapped (int modelClass);
