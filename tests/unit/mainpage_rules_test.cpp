// The main page's rules that need no window, and the skin pictures the page asks for.
#include <gtest/gtest.h>
#include "pages/main_page_rules.h"
#include "support/generated_skin.h"

TEST (MainPageRules, ModelClassLevelTextStartPageAndBatteryLook)
{
    const std::pair<const char*, int> models[] = {
        { "KT4", 1 }, { "KT4X", 1 }, { "ZR7", 2 }, { "ZR5", 2 }, { "KT", 0 }, { "kt4", 0 }, { "ZR7 ", 0 }, { "", 0 },
    };
    for (auto& [name, modelClass] : models)
        EXPECT_EQ (device_model_class (name), modelClass) << name;

    const char* texts[] = { "0%", "12%", "25%", "37%", "50%", "62%", "75%", "87%", "100%" };
    for (int v = 0; v <= 8; ++v)
        EXPECT_EQ (level_percent_text (v), texts[v]);

    for (int stored : { 0, 1, 2, 3, 4, 5, 128 })
        EXPECT_EQ (start_page_code (stored), stored);
    for (int stored : { -1, 6, 127, 129, 131, 255, 256, 1000 })
        EXPECT_EQ (start_page_code (stored), 128) << stored;

    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ (battery_look_for (juce::String (n)), n);
    for (auto* other : { "0", "7", "", " 3", "3 ", "x" })
        EXPECT_EQ (battery_look_for (other), 0) << other;
}

// Every picture the main page and its device page name, at the size of their controls, in
// both languages; pictures with text differ between the languages.
TEST (MainPageSkin, CoversEveryPictureThePageNames)
{
    std::vector<SkinPicture> pictures = {
        { "PANEL\\bk.jpg", 186, 574, false }, { "PANEL\\bk1.jpg", 1204, 574, true }, { "PANEL\\hd.jpg", 822, 238, false },
        { "PANEL\\noconnect.png", 120, 12, true }, { "PANEL\\connecting.png", 120, 12, true },
        { "PANEL\\connecting1.png", 120, 12, true }, { "PANEL\\connecting2.png", 120, 12, true },
        { "PANEL\\connect.png", 120, 12, true }, { "PANEL\\zr7connect.png", 120, 12, true },
        { "PANEL\\kt4.png", 118, 165, false }, { "PANEL\\kt4off.png", 118, 165, false },
    };
    for (auto* name : { "head_close", "head_work", "head_pair", "main_connected", "main_unconnect", "main_pair" })
        pictures.push_back ({ juce::String ("wirestate\\") + name + ".png", 100, 15, true });
    for (int n = 1; n <= 6; ++n)
        pictures.push_back ({ "battery\\" + juce::String (n) + ".png", 28, 14, false });

    struct Folder { const char* folder; int w, h; bool hasText; };
    const Folder folders[] = {
        { "Navigation\\fast\\", 164, 40, true }, { "Navigation\\rec\\", 164, 40, true }, { "Navigation\\rgb\\", 164, 40, true },
        { "Navigation\\eq\\", 164, 40, true }, { "Navigation\\zdy\\", 164, 40, true }, { "Navigation\\about\\", 164, 40, true },
        { "laba\\", 18, 16, false }, { "on\\", 44, 28, true }, { "off\\", 44, 28, true }, { "tog\\", 33, 18, false },
        { "dondge\\1\\", 86, 28, true }, { "dondge\\2\\", 86, 28, true }, { "dondge\\3\\", 86, 28, true },
        { "denoise\\1\\", 129, 28, true }, { "denoise\\2\\", 129, 28, true },
        { "denoise\\AI1\\", 129, 28, true }, { "denoise\\AI2\\", 129, 28, true },
        { "pair\\", 90, 28, true },
        { "mode\\Preset\\", 262, 94, true }, { "mode\\game\\", 262, 94, true }, { "mode\\Broadcast\\", 262, 94, true },
        { "mode\\Conference\\", 262, 94, true }, { "mode\\sing\\", 262, 94, true }, { "mode\\Custom\\", 262, 94, true },
    };
    std::vector<juce::String> toggleFolders;
    for (auto& f : folders)
    {
        add_toggle_pictures (pictures, f.folder, f.w, f.h, f.hasText);
        toggleFolders.push_back (f.folder);
    }

    expect_in_generated_skin (pictures);
    expect_distinct_toggle_faces (toggleFolders);
}
