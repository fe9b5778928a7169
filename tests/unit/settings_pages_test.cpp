// The EQ, RGB light and device information pages on the real main page and the real
// simulated device: what the device's bytes and records show, and what each user action
// sends (only a changed byte, once; a refresh never sends).
#include "support/mainpage_test_support.h"
#include "support/scoped_env.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace
{
    const char* const presetNames[eq_page::presetCount] = { "eq", "MaleBass", "MaleMidtone", "MaleTreble", "FemaleBass",
                                                            "FemaleMidtone", "FemaleTreble", "Stream", "Radio",
                                                            "Performance", "Commentary" };
    const char* const modeNames[light_page::modeCount] = { "off", "on", "Cycle", "Breath" };
    const char* const colourNames[light_page::colourCount] = { "White", "SkyBlue", "Green", "Blue",
                                                               "Yellow", "Purple", "Red", "Orange" };

    // The names of the toggles that are on, joined by ",".
    template <typename Buttons>
    juce::String litOnes (const Buttons& buttons, const char* const* names, int count)
    {
        juce::StringArray lit;
        for (int i = 0; i < count; ++i)
            if (buttons[i]->getToggleState())
                lit.add (names[i]);
        return lit.joinIntoString (",");
    }
}

class SettingsPagesTest : public MainPageTest
{
protected:
    tarvo_eq3_set& eq()      { return *page->eqPage; }
    tarvo_led_set& light()   { return *page->lightPage; }
    tarvo_about_set& about() { return *page->aboutPage; }

    juce::String litPresets() { return litOnes (eq().presetButtons, presetNames, eq_page::presetCount); }
    juce::String litModes()   { return litOnes (light().modeButtons, modeNames, light_page::modeCount); }
    juce::String litColours() { return litOnes (light().colourButtons, colourNames, light_page::colourCount); }

    bool coloursEnabled()
    {
        int enabled = 0;
        for (auto* b : light().colourButtons)
            enabled += b->isEnabled() ? 1 : 0;
        EXPECT_TRUE (enabled == 0 || enabled == light_page::colourCount) << "colours enabled alike";
        return enabled == light_page::colourCount;
    }

    // The texts of one column of the information page, top row first.
    juce::String column (std::unique_ptr<juce::Label> (&labels)[about_page::fieldsShown])
    {
        juce::String rows[about_page::fieldsShown];
        for (int i = 0; i < about_page::fieldsShown; ++i)
            rows[about_page::rowOfField[i]] = labels[i]->getText();
        return juce::StringArray (rows, about_page::fieldsShown).joinIntoString ("|");
    }
    juce::String leftColumn()  { return column (about().leftLabels); }
    juce::String rightColumn() { return column (about().rightLabels); }

    // How many blocks a user action sent, once everything it caused has been handled.
    int sentBy (const std::function<void()>& act)
    {
        const int before = sends();
        act();
        settle();
        return sends() - before;
    }

    std::vector<int> deviceBytes (std::initializer_list<int> indices)
    {
        const auto block = deviceBlock();
        std::vector<int> bytes;
        for (int i : indices)
            bytes.push_back (block[(size_t) i]);
        return bytes;
    }

    // The device's bytes changed from a shell, as devicesim does it; the pages follow.
    void deviceSets (const juce::String& bytes)
    {
        ASSERT_EQ (sim->command ("set " + bytes), 0) << bytes;
        settle();
    }
};

//==============================================================================
// EQ page

TEST_F (SettingsPagesTest, EqShowsTheDeviceBytesAndARefreshNeverSends)
{
    buildPage();
    // Until the first refresh: both sliders at 0, labels "0" without a percent sign, nothing lit.
    EXPECT_EQ (eq().levelLabel1->getText(), "0");
    EXPECT_EQ (eq().levelLabel2->getText(), "0");
    EXPECT_EQ (eq().levelSlider1->getValue(), 0.0);
    EXPECT_EQ (litPresets(), "");

    connect ("KT4", device_block_with ({ { 1, 1 }, { 2, 15 }, { 21, 10 } }));

    struct Case { const char* bytes; int slider1, slider2; const char* label1; const char* label2; const char* lit; };
    const Case cases[] = {
        { "1 1 2 15 21 10", 1, 15, "6%", "100%", "Commentary" },   // as connected
        { "21 11",          1, 15, "6%", "100%", "" },             // outside 0..10: no preset lit
        { "21 7",           1, 15, "6%", "100%", "Stream" },
        { "1 0 2 8 21 0",   0,  8, "0%", "53%",  "eq" },
        { "21 255",         0,  8, "0%", "53%",  "" },
        { "1 20 2 15",     15, 15, "100%", "100%", "" },           // beyond the range: as far as the slider goes
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.bytes);
        deviceSets (c.bytes);
        EXPECT_EQ (eq().levelSlider1->getValue(), c.slider1);
        EXPECT_EQ (eq().levelSlider2->getValue(), c.slider2);
        EXPECT_EQ (eq().levelLabel1->getText(), c.label1);
        EXPECT_EQ (eq().levelLabel2->getText(), c.label2);
        EXPECT_EQ (litPresets(), c.lit);
    }
    EXPECT_EQ (sends(), 0);
}

TEST_F (SettingsPagesTest, EqEditsSendOnlyAChangedByteOnce)
{
    buildPage();
    connect ("KT4", device_block_with ({ { 1, 4 }, { 2, 9 }, { 21, 2 } }));
    page->showPage (page_codes::eq);

    auto& p = eq();
    struct Step { const char* what; std::function<void()> act; int sent; int b1, b2, b21; const char* lit; const char* l1; const char* l2; };
    const Step steps[] = {
        { "click the lit preset",    [&] { click (*p.presetButtons[2]); },  0, 4, 9, 2, "MaleMidtone", "26%", "60%" },
        { "click Stream",            [&] { click (*p.presetButtons[7]); },  1, 4, 9, 7, "Stream", "26%", "60%" },
        { "click Commentary",        [&] { click (*p.presetButtons[10]); }, 1, 4, 9, 10, "Commentary", "26%", "60%" },
        { "click Commentary again",  [&] { click (*p.presetButtons[10]); }, 0, 4, 9, 10, "Commentary", "26%", "60%" },
        { "drag level 1 to 15",      [&] { drag (*p.levelSlider1, 15); },    1, 15, 9, 10, "Commentary", "100%", "60%" },
        { "drag level 2 to 1",       [&] { drag (*p.levelSlider2, 1); },     1, 15, 1, 10, "Commentary", "100%", "6%" },
        { "drag level 2 to 0",       [&] { drag (*p.levelSlider2, 0); },     1, 15, 0, 10, "Commentary", "100%", "0%" },
        { "drag level 1 to 15 again", [&] { drag (*p.levelSlider1, 15); },   0, 15, 0, 10, "Commentary", "100%", "0%" },
    };
    for (auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        EXPECT_EQ (sentBy (s.act), s.sent);
        EXPECT_EQ (deviceBytes ({ 1, 2, 21 }), std::vector<int> ({ s.b1, s.b2, s.b21 }));
        EXPECT_EQ (litPresets(), s.lit);
        EXPECT_EQ (p.levelLabel1->getText(), s.l1);
        EXPECT_EQ (p.levelLabel2->getText(), s.l2);
    }
    // What was sent is the whole block with the edits: the device page holds the same bytes.
    EXPECT_EQ (std::vector<juce::uint8> (device().parameterBlock.data(), device().parameterBlock.data() + 27), deviceBlock());

    // A slider dragged away and back: each distinct value once, the way back included.
    EXPECT_EQ (sentBy ([&] { for (int v : { 14, 13, 14, 15 }) drag (*p.levelSlider1, v); }), 4);
    EXPECT_EQ (deviceBytes ({ 1 }), std::vector<int> { 15 });
}

//==============================================================================
// RGB light page

TEST_F (SettingsPagesTest, LightShowsTheDeviceBytes)
{
    buildPage();
    // Before any device: the fresh block (off, Red, {Red}, brightness 0).
    EXPECT_EQ (litModes(), "off");
    EXPECT_EQ (litColours(), "Red");
    EXPECT_FALSE (coloursEnabled());
    EXPECT_FALSE (light().brightnessSlider->isEnabled());
    EXPECT_EQ (light().brightnessLabel->getText(), "12%");

    connect ("KT4", device_block_with ({ { 16, 1 }, { 17, 8 }, { 18, 0x05 }, { 19, 3 } }));

    struct Case { const char* bytes; const char* mode; const char* colours; bool coloursOn; bool sliderOn; const char* label; };
    const Case cases[] = {
        { "16 1 17 8 18 5 19 3", "on",     "Orange",       true,  true,  "50%" },
        { "16 2",                "Breath", "Purple,Red",   true,  true,  "50%" },   // 0x05: Red and Purple
        { "18 255",              "Breath", "White,SkyBlue,Green,Blue,Yellow,Purple,Red,Orange", true, true, "50%" },
        { "18 0",                "Breath", "",             true,  true,  "50%" },
        { "16 3 19 0",           "Cycle",  "Orange",       false, false, "12%" },
        { "16 0 19 7",           "off",    "Orange",       false, false, "100%" },
        { "16 7 17 2",           "",       "Blue",         true,  false, "100%" },  // unknown mode: the slider keeps its state
        { "16 1 17 0",           "on",     "",             true,  true,  "100%" },
        { "17 9 19 200",         "on",     "",             true,  true,  "100%" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.bytes);
        deviceSets (c.bytes);
        EXPECT_EQ (litModes(), c.mode);
        EXPECT_EQ (litColours(), c.colours);
        EXPECT_EQ (coloursEnabled(), c.coloursOn);
        EXPECT_EQ (light().brightnessSlider->isEnabled(), c.sliderOn);
        EXPECT_EQ (light().brightnessLabel->getText(), c.label);
    }
    EXPECT_EQ (sends(), 0);

    // Every brightness value reads as its percentage.
    const char* labels[] = { "12%", "25%", "37%", "50%", "62%", "75%", "87%", "100%" };
    for (int v = 0; v <= 7; ++v)
    {
        deviceSets ("19 " + juce::String (v));
        EXPECT_EQ (light().brightnessSlider->getValue(), v);
        EXPECT_EQ (light().brightnessLabel->getText(), labels[v]);
    }
    EXPECT_EQ (sends(), 0);
}

TEST_F (SettingsPagesTest, LightEditsFollowTheModeAndSendOnlyChanges)
{
    buildPage();
    connect ("KT4", device_block_with ({ { 16, 1 }, { 17, 1 }, { 18, 0x01 }, { 19, 3 } }));
    page->showPage (page_codes::light);

    auto& p = light();
    struct Step
    {
        const char* what; std::function<void()> act; int sent;
        int b16, b17, b18, b19; const char* mode; const char* colours; bool coloursOn, sliderOn; const char* label;
    };
    const Step steps[] = {
        { "on: click Orange",            [&] { click (*p.orangeButton); }, 1, 1, 8, 0x01, 3, "on", "Orange", true, true, "50%" },
        { "on: click Orange again",      [&] { click (*p.orangeButton); }, 0, 1, 8, 0x01, 3, "on", "Orange", true, true, "50%" },
        { "Breath shows the set",        [&] { click (*p.breathButton); }, 1, 2, 8, 0x01, 3, "Breath", "Red", true, true, "50%" },
        { "Breath {Red}: Red stays",     [&] { click (*p.redButton); },    0, 2, 8, 0x01, 3, "Breath", "Red", true, true, "50%" },
        { "Breath {Red}: Blue joins",    [&] { click (*p.blueButton); },   1, 2, 8, 0x03, 3, "Breath", "Blue,Red", true, true, "50%" },
        { "Breath: Red leaves",          [&] { click (*p.redButton); },    1, 2, 8, 0x02, 3, "Breath", "Blue", true, true, "50%" },
        { "Breath {Blue}: Blue stays",   [&] { click (*p.blueButton); },   0, 2, 8, 0x02, 3, "Breath", "Blue", true, true, "50%" },
        { "on shows byte 17 again",      [&] { click (*p.onButton); },     1, 1, 8, 0x02, 3, "on", "Orange", true, true, "50%" },
        { "the lit mode again",          [&] { click (*p.onButton); },     0, 1, 8, 0x02, 3, "on", "Orange", true, true, "50%" },
        { "brightness to 7",             [&] { drag (*p.brightnessSlider, 7); }, 1, 1, 8, 0x02, 7, "on", "Orange", true, true, "100%" },
        { "brightness to 7 again",       [&] { drag (*p.brightnessSlider, 7); }, 0, 1, 8, 0x02, 7, "on", "Orange", true, true, "100%" },
        { "brightness to 0",             [&] { drag (*p.brightnessSlider, 0); }, 1, 1, 8, 0x02, 0, "on", "Orange", true, true, "12%" },
        { "off disables",                [&] { click (*p.offButton); },    1, 0, 8, 0x02, 0, "off", "Orange", false, false, "12%" },
        { "Cycle disables",              [&] { click (*p.cycleButton); },  1, 3, 8, 0x02, 0, "Cycle", "Orange", false, false, "12%" },
        { "Breath enables",              [&] { click (*p.breathButton); }, 1, 2, 8, 0x02, 0, "Breath", "Blue", true, true, "12%" },
    };
    for (auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        EXPECT_EQ (sentBy (s.act), s.sent);
        EXPECT_EQ (deviceBytes ({ 16, 17, 18, 19 }), std::vector<int> ({ s.b16, s.b17, s.b18, s.b19 }));
        EXPECT_EQ (litModes(), s.mode);
        EXPECT_EQ (litColours(), s.colours);
        EXPECT_EQ (coloursEnabled(), s.coloursOn);
        EXPECT_EQ (p.brightnessSlider->isEnabled(), s.sliderOn);
        EXPECT_EQ (p.brightnessLabel->getText(), s.label);
    }
    EXPECT_EQ (std::vector<juce::uint8> (device().parameterBlock.data(), device().parameterBlock.data() + 27), deviceBlock());
}

// An empty Breath set from the device: the first colour click makes a set of that colour.
TEST_F (SettingsPagesTest, LightBreathWithAnEmptySetFromTheDevice)
{
    buildPage();
    connect ("KT4", device_block_with ({ { 16, 2 }, { 18, 0 } }));
    EXPECT_EQ (litColours(), "");
    EXPECT_EQ (sentBy ([&] { click (*light().greenButton); }), 1);
    EXPECT_EQ (deviceBytes ({ 18 }), std::vector<int> { 0x08 });
    EXPECT_EQ (litColours(), "Green");
}

//==============================================================================
// Device information page

TEST_F (SettingsPagesTest, InformationColumnsByModelClass)
{
    struct Case
    {
        const char* name; const char* deviceRecord; const char* pairedRecord; bool pairedOnline;
        const char* left; const char* right;
    };
    const Case cases[] = {
        { "class 0, paired unit absent",
          "KT|V1.2.0|SN0042|2024-06-18", "model", false, "KT|2024-06-18|V1.2.0|SN0042", " | | | " },
        { "class 2, paired unit absent: the columns swap",
          "ZR7|V1.2.0|SN0042|2024-06-18", "model", false, " | | | ", "ZR7|2024-06-18|V1.2.0|SN0042" },
        { "class 2 with its paired unit on the left",
          "ZR5|V2|SN1|D1", "TX5|V3|SN2|D2", true, "TX5|D2|V3|SN2", "ZR5|D1|V2|SN1" },
        { "class 1 with its paired unit on the right",
          "KT4X|V2|SN1|D1", "TX4|V3|SN2|D2", true, "KT4X|D1|V2|SN1", "TX4|D2|V3|SN2" },
        { "a model name of 50 bytes without a terminator, shown whole",
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx|V|S|D", "none", true,
          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx|D|V|S", " | | | " },
        { "a longer field stops at 50 bytes; empty fields stay empty",
          "KT|||0123456789012345678901234567890123456789012345678901234", "none", true,
          "KT|01234567890123456789012345678901234567890123456789||", " | | | " },
        { "a device record marked absent", "none", "TX|V|S|D", true, " | | | ", "TX|D|V|S" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        buildPage();
        // Before any device both records are zero: eight single spaces.
        EXPECT_EQ (leftColumn(), " | | | ");
        EXPECT_EQ (rightColumn(), " | | | ");

        ASSERT_EQ (sim->command (juce::String ("record device ") + c.deviceRecord), 0);
        ASSERT_EQ (sim->command (juce::String ("record paired ") + c.pairedRecord), 0);
        connect ("KT4", device_block_with ({ { 26, c.pairedOnline ? 1 : 0 }, { 25, c.pairedOnline ? 1 : 0 } }));
        EXPECT_EQ (leftColumn(), c.left);
        EXPECT_EQ (rightColumn(), c.right);

        // Removal blanks all eight.
        remove();
        EXPECT_EQ (leftColumn(), " | | | ");
        EXPECT_EQ (rightColumn(), " | | | ");
        EXPECT_EQ (sends(), 0);
        destroyPage();
        sim->reset();
    }
}

TEST_F (SettingsPagesTest, InformationFollowsThePairedUnitAndNewRecords)
{
    buildPage();
    ASSERT_EQ (sim->command ("record paired TX7|V1.0.4|TX01|2024"), 0);
    connect ("ZR7");
    EXPECT_EQ (leftColumn(), "TX7|2024|V1.0.4|TX01");
    EXPECT_EQ (rightColumn(), "ZR7|2024-06-18|V1.2.0|SN2406180042");

    // The paired unit goes: its column blanks (here the left one) and the device's stays.
    ASSERT_EQ (sim->command ("paired off"), 0);
    settle();
    EXPECT_EQ (leftColumn(), " | | | ");
    EXPECT_EQ (rightColumn(), "ZR7|2024-06-18|V1.2.0|SN2406180042");

    // It comes back with a new record; a new device record arrives as the device identifies itself.
    ASSERT_EQ (sim->command ("record paired TX7|V1.0.5|TX01|2025"), 0);
    ASSERT_EQ (sim->command ("paired on"), 0);
    settle();
    EXPECT_EQ (leftColumn(), "TX7|2025|V1.0.5|TX01");
    ASSERT_EQ (sim->command ("record device ZR7|V1.3.0|SN9|2025-01-02"), 0);
    settle();
    EXPECT_EQ (rightColumn(), "ZR7|2025-01-02|V1.3.0|SN9");
    EXPECT_EQ (get_device_name(), "ZR7");
    EXPECT_EQ (sends(), 0);
}

// Texts in the device's code page: a GBK-encoded Chinese name reads right where the system
// code page is GBK (a zh_CN locale here, code page 936 on Windows).
TEST_F (SettingsPagesTest, InformationShowsAGbkNameInAChineseCodePage)
{
   #if JUCE_WINDOWS
    if (GetACP() != 936)
        GTEST_SKIP() << "needs the Chinese ANSI code page (936), this system has " << GetACP();
   #else
    ScopedEnv locale ("LC_ALL", "zh_CN.GBK");
   #endif
    buildPage();
    // "无线麦克风" and "麦克风" in GBK.
    ASSERT_EQ (sim->command ("record device \\xce\\xde\\xcf\\xdf\\xc2\\xf3\\xbf\\xcb\\xb7\\xe7|V1|SN|2024"), 0);
    ASSERT_EQ (sim->command ("record paired \\xc2\\xf3\\xbf\\xcb\\xb7\\xe7|V2|TX|2023"), 0);
    connect ("KT4");
    EXPECT_EQ (leftColumn(), juce::String::fromUTF8 ("无线麦克风|2024|V1|SN"));
    EXPECT_EQ (rightColumn(), juce::String::fromUTF8 ("麦克风|2023|V2|TX"));
    EXPECT_EQ (get_device_name(), juce::String::fromUTF8 ("无线麦克风"));
}

//==============================================================================
// The pages' controls where the pages put them (page coordinates), and what they stand on.
TEST_F (SettingsPagesTest, ControlsStandWhereThePagesPutThem)
{
    buildPage();
    using R = juce::Rectangle<int>;

    const R presets[] = { { 50, 70, 82, 26 }, { 134, 70, 82, 26 }, { 218, 70, 82, 26 }, { 302, 70, 82, 26 },
                          { 50, 113, 82, 26 }, { 134, 113, 82, 26 }, { 218, 113, 82, 26 }, { 302, 113, 82, 26 },
                          { 50, 156, 82, 26 }, { 134, 156, 82, 26 }, { 218, 156, 82, 26 } };
    for (int i = 0; i < eq_page::presetCount; ++i)
        EXPECT_EQ (eq().presetButtons[i]->getBounds(), presets[i]) << presetNames[i];
    EXPECT_EQ (eq().levelSlider1->getBounds(), R (528, 63, 200, 50));
    EXPECT_EQ (eq().levelSlider2->getBounds(), R (528, 139, 200, 50));
    EXPECT_EQ (eq().levelLabel1->getBounds(), R (748, 78, 60, 20));
    EXPECT_EQ (eq().levelLabel2->getBounds(), R (748, 154, 60, 20));
    EXPECT_EQ (eq().levelSlider1->getMaximum(), 15.0);
    EXPECT_EQ (eq().levelSlider1->getName(), "new slider");

    const std::pair<juce::ToggleButton*, R> lightControls[] = {
        { light().offButton.get(), { 184, 30, 74, 74 } }, { light().onButton.get(), { 297, 30, 74, 74 } },
        { light().breathButton.get(), { 410, 30, 74, 74 } }, { light().cycleButton.get(), { 523, 30, 74, 74 } },
        { light().whiteButton.get(), { 66, 122, 60, 60 } }, { light().skyBlueButton.get(), { 156, 122, 60, 60 } },
        { light().greenButton.get(), { 246, 122, 60, 60 } }, { light().blueButton.get(), { 336, 122, 60, 60 } },
        { light().yellowButton.get(), { 426, 122, 60, 60 } }, { light().purpleButton.get(), { 516, 122, 60, 60 } },
        { light().redButton.get(), { 606, 122, 60, 60 } }, { light().orangeButton.get(), { 696, 122, 60, 60 } },
    };
    for (auto& [button, bounds] : lightControls)
        EXPECT_EQ (button->getBounds(), bounds);
    EXPECT_EQ (light().brightnessSlider->getBounds(), R (190, 198, 444, 12));
    EXPECT_EQ (light().brightnessLabel->getBounds(), R (654, 194, 60, 20));
    EXPECT_EQ (light().brightnessSlider->getMaximum(), 7.0);

    // Rows in the screen order field 1, field 4, field 2, field 3.
    const int rowY[] = { 49, 99, 124, 74 };
    for (int i = 0; i < about_page::fieldsShown; ++i)
    {
        EXPECT_EQ (about().leftLabels[i]->getBounds(), R (272, rowY[i], 120, 20)) << "field " << i + 1;
        EXPECT_EQ (about().rightLabels[i]->getBounds(), R (541, rowY[i], 120, 20)) << "field " << i + 1;
        EXPECT_EQ (about().leftLabels[i]->findColour (juce::Label::textColourId), juce::Colours::white);
        EXPECT_EQ (about().leftLabels[i]->getFont().getHeight(), 17.0f);
    }

    for (auto* p : { (juce::Component*) &eq(), (juce::Component*) &light(), (juce::Component*) &about() })
        EXPECT_EQ (p->getBounds(), R (186, 328, 822, 238));
}

// Without a device page the pages only move their own controls: nothing is stored or sent.
TEST (SettingsPagesAlone, WithoutADevicePageNothingIsSent)
{
    ScopedProgramFolder folder;
    ASSERT_EQ (hard_panel_instance, nullptr);
    tarvo_eq3_set eq;
    tarvo_led_set light;
    tarvo_about_set about;

    user_click (*eq.presetButtons[4]);
    EXPECT_TRUE (eq.presetButtons[4]->getToggleState());   // JUCE flipped it; nobody else acted
    user_drag (*eq.levelSlider1, 9);
    EXPECT_EQ (eq.levelLabel1->getText(), "0");
    eq.refreshFromDevice();
    EXPECT_TRUE (eq.presetButtons[4]->getToggleState());

    // The light page never refreshed: every control as made, enabled.
    EXPECT_TRUE (light.brightnessSlider->isEnabled());
    user_click (*light.redButton);
    EXPECT_TRUE (light.redButton->getToggleState());
    user_click (*light.breathButton);
    EXPECT_TRUE (light.breathButton->getToggleState());
    EXPECT_TRUE (light.redButton->getToggleState());
    EXPECT_EQ (light.brightnessLabel->getText(), "0");

    for (auto& label : about.leftLabels)
        EXPECT_EQ (label->getText(), "");
}

// The pages as a user sees them, in both languages: each control shows the picture of its
// state, and the label values are drawn over the background. The snapshots are kept in
// tests/screenshots of the build for a look.
TEST_F (SettingsPagesTest, PagesDrawTheirPicturesInBothLanguages)
{
    const auto shots = SimulatedDeviceLibrary::built().getParentDirectory().getSiblingFile ("tests").getChildFile ("screenshots");
    shots.createDirectory();

    for (int english : { 0, 1 })
    {
        SCOPED_TRACE (english ? "English" : "Chinese");
        english_ui = english;
        buildPage();
        ASSERT_EQ (sim->command ("record device KT4|V1.2.0|SN2406180042|2024-06-18"), 0);
        ASSERT_EQ (sim->command ("record paired KT4-TX|V1.0.4|TX2406180017|2024-06-18"), 0);
        connect ("KT4", device_block_with ({ { 1, 5 }, { 2, 12 }, { 21, 10 }, { 16, 2 }, { 18, 0x45 }, { 19, 5 } }));
        const juce::String language = english ? "kten" : "ktcn";

        // One picture of a toggle folder, as the skin holds it.
        auto skinPicture = [&] (const juce::String& toggleFolder, int n)
        {
            return juce::ImageFileFormat::loadFrom (folder.file ("\\ui\\" + language + "\\" + toggleFolder + juce::String (n) + ".png"));
        };
        auto shows = [&] (juce::Component& pageShown, juce::Button& button, const juce::Image& picture)
        {
            auto shot = pageShown.createComponentSnapshot (button.getBounds(), false);
            if (! picture.isValid() || shot.getBounds() != picture.getBounds())
                return false;
            int differing = 0;
            for (int y = 0; y < shot.getHeight(); ++y)
                for (int x = 0; x < shot.getWidth(); ++x)
                    if (picture.getPixelAt (x, y).getAlpha() == 255 && shot.getPixelAt (x, y) != picture.getPixelAt (x, y))
                        ++differing;
            return differing < shot.getWidth() * shot.getHeight() / 50;
        };

        auto keep = [&] (int code, juce::Component& shown, const juce::String& name)
        {
            page->showPage (code);
            const auto file = shots.getChildFile ("settings_" + name + "_" + language + ".png");
            file.deleteFile();
            juce::FileOutputStream out (file);
            EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (page->createComponentSnapshot (shown.getBounds(), false), out));
        };
        keep (page_codes::eq, eq(), "eq");
        keep (page_codes::light, light(), "light");
        keep (page_codes::about, about(), "about");

        // Commentary lit, Stream not; Breath lit; the Breath set {Red, Purple, White} lit.
        EXPECT_TRUE (shows (eq(), *eq().presetButtons[10], skinPicture ("eq\\Commentary\\", 4)));
        EXPECT_TRUE (shows (eq(), *eq().presetButtons[7], skinPicture ("eq\\Stream\\", 2)));
        EXPECT_TRUE (shows (light(), *light().breathButton, skinPicture ("RGBLight\\Breath\\", 4)));
        EXPECT_TRUE (shows (light(), *light().whiteButton, skinPicture ("RGBLight\\White\\", 4)));
        EXPECT_TRUE (shows (light(), *light().blueButton, skinPicture ("RGBLight\\Blue\\", 2)));

        // In Cycle mode the colours show their disabled pictures, the chosen one too.
        deviceSets ("16 3");
        EXPECT_TRUE (shows (light(), *light().redButton, skinPicture ("RGBLight\\Red\\", 1)));
        EXPECT_TRUE (shows (light(), *light().whiteButton, skinPicture ("RGBLight\\White\\", 1)));
        keep (page_codes::light, light(), "light_cycle");

        // Without the device every page is drawn disabled.
        remove();
        EXPECT_TRUE (shows (eq(), *eq().presetButtons[10], skinPicture ("eq\\Commentary\\", 1)));
        keep (page_codes::eq, eq(), "eq_no_device");
        keep (page_codes::about, about(), "about_no_device");

        destroyPage();
        sim->reset();
    }
}
