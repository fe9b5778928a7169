// The rules of the EQ, light and device information pages that need no window, and the skin
// pictures the three pages name.
#include <gtest/gtest.h>
#include "pages/settings_page_rules.h"
#include "support/generated_skin.h"

namespace
{
    DeviceParameterBlock lightBlock (int mode, int colour, int mask)
    {
        auto b = DeviceParameterBlock::initial();
        b.ledMode = (std::uint8_t) mode;
        b.ledColour = (std::uint8_t) colour;
        b.ledColourMask = (std::uint8_t) mask;
        return b;
    }

    // The colour buttons (screen order White, SkyBlue, Green, Blue, Yellow, Purple, Red, Orange)
    // as a string of '1' lit and '0' dark.
    std::string litColours (const light_page::View& v)
    {
        std::string s;
        for (bool lit : v.colourLit)
            s += lit ? '1' : '0';
        return s;
    }
}

TEST (SettingsPageRules, PercentTextsAndLitPreset)
{
    const char* eq[] = { "0%", "6%", "13%", "20%", "26%", "33%", "40%", "46%", "53%", "60%", "66%", "73%", "80%", "86%", "93%", "100%" };
    for (int v = 0; v <= 15; ++v)
        EXPECT_EQ (eq_level_percent_text (v), eq[v]);
    const char* brightness[] = { "12%", "25%", "37%", "50%", "62%", "75%", "87%", "100%" };
    for (int v = 0; v <= 7; ++v)
        EXPECT_EQ (brightness_percent_text (v), brightness[v]);

    // A byte beyond the slider's range reads as far as the slider goes, never above 100 %.
    EXPECT_EQ (eq_level_percent_text (16), "100%");
    EXPECT_EQ (eq_level_percent_text (255), "100%");
    EXPECT_EQ (brightness_percent_text (8), "100%");
    EXPECT_EQ (brightness_percent_text (255), "100%");

    for (int b = 0; b <= 10; ++b)
        EXPECT_EQ (eq_preset_lit ((std::uint8_t) b), b);
    for (int b : { 11, 12, 128, 255 })
        EXPECT_EQ (eq_preset_lit ((std::uint8_t) b), -1) << b;

    EXPECT_FALSE (about_columns_swapped (0));
    EXPECT_FALSE (about_columns_swapped (1));
    EXPECT_TRUE (about_columns_swapped (2));
}

TEST (SettingsPageRules, LightViewByMode)
{
    using light_page::SliderState;
    struct Case { int mode, colour, mask; int litMode; SliderState slider; bool coloursEnabled; const char* lit; };
    const Case cases[] = {
        // mode index into off, on, Cycle, Breath
        { 0, 1, 0x01, 0, SliderState::disabled,  false, "00000010" },   // off: Red lit but disabled
        { 1, 8, 0x01, 1, SliderState::enabled,   true,  "00000001" },   // on: the single colour
        { 2, 8, 0x03, 3, SliderState::enabled,   true,  "00010010" },   // Breath: the mask's colours
        { 3, 4, 0xff, 2, SliderState::disabled,  false, "00100000" },   // Cycle: the single colour, disabled
        { 2, 8, 0x00, 3, SliderState::enabled,   true,  "00000000" },   // Breath with an empty mask
        { 2, 0, 0xff, 3, SliderState::enabled,   true,  "11111111" },
        { 1, 0, 0xff, 1, SliderState::enabled,   true,  "00000000" },   // colour outside 1..8
        { 1, 9, 0xff, 1, SliderState::enabled,   true,  "00000000" },
        { 4, 7, 0x00, -1, SliderState::unchanged, true, "10000000" },   // above 3: no mode, colours as "on"
        { 255, 6, 0x00, -1, SliderState::unchanged, true, "01000000" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "mode " << c.mode << " colour " << c.colour << " mask " << c.mask);
        const auto v = light_page::view_of (lightBlock (c.mode, c.colour, c.mask));
        EXPECT_EQ (v.litMode, c.litMode);
        EXPECT_EQ (v.slider, c.slider);
        EXPECT_EQ (v.coloursEnabled, c.coloursEnabled);
        EXPECT_EQ (litColours (v), c.lit);
    }

    // Each colour's bit is its value's: White 0x40 ... Orange 0x80.
    const int bits[] = { 0x40, 0x20, 0x08, 0x02, 0x10, 0x04, 0x01, 0x80 };
    for (int i = 0; i < light_page::colourCount; ++i)
        EXPECT_EQ (light_page::colour_bit (i), bits[i]) << i;
}

TEST (SettingsPageRules, ColourClicks)
{
    constexpr int white = 0, blue = 3, red = 6, orange = 7;
    struct Case { const char* name; int mode, colour, mask; int clicked; int newColour, newMask; bool clickedLit, othersOff; };
    const Case cases[] = {
        { "Breath {Red}: Red stays",        2, 1, 0x01, red,    1, 0x01, true,  false },
        { "Breath {Red}: Blue joins",       2, 1, 0x01, blue,   1, 0x03, true,  false },
        { "Breath {Red, Blue}: Red leaves", 2, 1, 0x03, red,    1, 0x02, false, false },
        { "Breath {}: White comes",         2, 1, 0x00, white,  1, 0x40, true,  false },
        { "on: Orange chosen",              1, 1, 0x05, orange, 8, 0x05, true,  true },
        { "on: the chosen one again",       1, 8, 0x05, orange, 8, 0x05, true,  true },
        { "mode above 3 works as on",       9, 1, 0x05, white,  7, 0x05, true,  true },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto block = lightBlock (c.mode, c.colour, c.mask);
        const auto click = light_page::apply_colour_click (block, c.clicked);
        EXPECT_EQ (block.ledColour, c.newColour);
        EXPECT_EQ (block.ledColourMask, c.newMask);
        EXPECT_EQ (block.ledMode, c.mode);
        EXPECT_EQ (click.clickedLit, c.clickedLit);
        EXPECT_EQ (click.othersOff, c.othersOff);
    }
}

// Every picture the EQ, light and information pages name, at the size of its control, in
// both languages; pictures that carry words differ between the languages, and the faces of
// a toggle differ from one another.
TEST (SettingsPageSkin, CoversEveryPictureThePagesName)
{
    std::vector<SkinPicture> pictures = {
        { "PANEL\\eq.jpg", 822, 238, true }, { "PANEL\\led.jpg", 822, 238, true }, { "PANEL\\about.jpg", 822, 238, true },
        // The sliders' looks: the EQ look draws no track while disabled.
        { "hxslider\\2.png", 200, 50, false }, { "volBIGsliser\\1.png", 432, 12, false }, { "volBIGsliser\\2.png", 432, 12, false },
    };
    for (auto* name : { "th1.png", "th2.png", "th3.png", "th4.png" })
    {
        pictures.push_back ({ juce::String ("hxslider\\") + name, 54, 50, false });
        pictures.push_back ({ juce::String ("volBIGsliser\\") + name, 12, 12, false });
    }

    std::vector<juce::String> toggleFolders;
    auto toggles = [&] (const char* folder, int w, int h)
    {
        add_toggle_pictures (pictures, folder, w, h, true);
        toggleFolders.push_back (folder);
    };
    for (auto* folder : eq_page::presetFolders)
        toggles (folder, 82, 26);
    for (auto& mode : light_page::modeButtons)
        toggles (mode.folder, 74, 74);
    for (auto& colour : light_page::colourButtons)
        toggles (colour.folder, 60, 60);

    expect_in_generated_skin (pictures);
    expect_distinct_toggle_faces (toggleFolders);
}
