#include "pages/settings_page_rules.h"

//==============================================================================
const char* const eq_page::presetFolders[eq_page::presetCount] = {
    "eq\\eq\\",
    "eq\\MaleBass\\",
    "eq\\MaleMidtone\\",
    "eq\\MaleTreble\\",
    "eq\\FemaleBass\\",
    "eq\\FemaleMidtone\\",
    "eq\\FemaleTreble\\",
    "eq\\Stream\\",
    "eq\\Radio\\",
    "eq\\Performance\\",
    "eq\\Commentary\\",
};

juce::String eq_level_percent_text (int level)
{
    return juce::String::formatted ("%d%%", juce::jlimit (0, eq_page::maxLevel, level) * 100 / eq_page::maxLevel);
}

int eq_preset_lit (std::uint8_t eqPreset)
{
    return eqPreset < eq_page::presetCount ? (int) eqPreset : -1;
}

//==============================================================================
namespace light_page
{
    const ModeButton modeButtons[modeCount] = {
        { off, "RGBLight\\off\\" },
        { on, "RGBLight\\on\\" },
        { cycle, "RGBLight\\Cycle\\" },
        { breath, "RGBLight\\Breath\\" },
    };

    const ColourButton colourButtons[colourCount] = {
        { 7, "RGBLight\\White\\" },
        { 6, "RGBLight\\SkyBlue\\" },
        { 4, "RGBLight\\Green\\" },
        { 2, "RGBLight\\Blue\\" },
        { 5, "RGBLight\\Yellow\\" },
        { 3, "RGBLight\\Purple\\" },
        { 1, "RGBLight\\Red\\" },
        { 8, "RGBLight\\Orange\\" },
    };

    std::uint8_t colour_bit (int colourIndex)
    {
        return (std::uint8_t) (1u << (colourButtons[colourIndex].value - 1));
    }

    View view_of (const DeviceParameterBlock& block)
    {
        View v;
        const auto mode = block.ledMode;
        for (int i = 0; i < modeCount; ++i)
            if (modeButtons[i].value == mode)
                v.litMode = i;

        if (mode == on || mode == breath)
            v.slider = SliderState::enabled;
        else if (mode == off || mode == cycle)
            v.slider = SliderState::disabled;

        // A mode byte above 3 works as "on" for the colours.
        v.coloursEnabled = mode != off && mode != cycle;

        for (int i = 0; i < colourCount; ++i)
            v.colourLit[(size_t) i] = mode == breath ? (block.ledColourMask & colour_bit (i)) != 0
                                                     : block.ledColour == colourButtons[i].value;
        return v;
    }

    ColourClick apply_colour_click (DeviceParameterBlock& copy, int colourIndex)
    {
        ColourClick result;
        if (copy.ledMode == breath)
        {
            const auto bit = colour_bit (colourIndex);
            copy.ledColourMask ^= bit;
            result.clickedLit = (copy.ledColourMask & bit) != 0;
            // The last colour of the set stays.
            if (copy.ledColourMask == 0)
            {
                copy.ledColourMask = bit;
                result.clickedLit = true;
            }
            return result;
        }

        copy.ledColour = colourButtons[colourIndex].value;
        result.othersOff = true;
        return result;
    }
}

juce::String brightness_percent_text (int brightness)
{
    return juce::String::formatted ("%d%%", (juce::jlimit (0, light_page::maxBrightness, brightness) + 1) * 100 / 8);
}

//==============================================================================
bool about_columns_swapped (int modelClass)
{
    return modelClass == 2;
}
