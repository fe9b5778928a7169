// Navigation between the pages of the main page and the page remembered in [sset] "mode".
#include "support/mainpage_test_support.h"
#include "core/app_state.h"

namespace
{
    // Which page is visible and which navigation toggles are on, as "page/toggles".
    juce::String showing (left_panel& p)
    {
        const std::pair<juce::Component*, const char*> pages[] = {
            { p.devicePage(), "device" }, { p.recordPage.get(), "record" }, { p.lightPage.get(), "light" },
            { p.eqPage.get(), "eq" }, { p.customPage.get(), "custom" }, { p.aboutPage.get(), "about" },
        };
        juce::StringArray visible;
        for (auto& [page, name] : pages)
            if (page->isVisible())
                visible.add (name);
        juce::String toggles;
        for (auto* nav : p.navButtons)
            toggles << (nav->getToggleState() ? "1" : "0");
        return (visible.isEmpty() ? juce::String ("none") : visible.joinIntoString ("+")) + "/" + toggles;
    }

    juce::String storedMode() { return read_settings_text ("sset", "mode"); }
}

TEST_F (MainPageTest, StartsOnTheRememberedPage)
{
    struct Case { const char* settings; const char* shows; const char* writtenBack; };
    const Case cases[] = {
        { "[sset]\r\nmode=3\r\n",   "eq/000100",     "3" },
        { "[sset]\r\nmode=1\r\n",   "record/010000", "1" },
        { "[sset]\r\nmode=5\r\n",   "about/000001",  "5" },
        { "[sset]\r\nmode=0\r\n",   "none/000000",   "0" },
        { "[sset]\r\nmode=128\r\n", "device/100000", "128" },
        { "[sset]\r\nmode=6\r\n",   "device/100000", "128" },
        { "[sset]\r\nmode=127\r\n", "device/100000", "128" },
        { "[sset]\r\nmode=129\r\n", "device/100000", "128" },
        { "[sset]\r\nmode=131\r\n", "device/100000", "128" },
        { "[sset]\r\nmode=-1\r\n",  "device/100000", "128" },
        { "[sset]\r\nmode=abc\r\n", "none/000000",   "0" },     // read as Windows reads it: 0
        { "",                       "device/100000", "128" },   // no key (and no file)
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.settings);
        folder.settingsFile().deleteFile();
        if (*c.settings != 0)
            folder.writeSettings ("[pset]\r\nlanguage=0\r\n" + juce::String (c.settings));
        buildPage();
        EXPECT_EQ (showing (*page), c.shows);
        EXPECT_EQ (storedMode(), c.writtenBack);
        destroyPage();
    }
}

TEST_F (MainPageTest, NavigationShowsOnePageAndRemembersIt)
{
    buildPage();
    connect ("KT4");

    struct Step { std::unique_ptr<juce::ToggleButton> left_panel::* nav; const char* shows; const char* stored; };
    const Step steps[] = {
        { &left_panel::navEq,     "eq/000100",     "3" },
        { &left_panel::navMode,   "device/100000", "131" },   // the device page keeps the last page in its low bits
        { &left_panel::navMode,   "device/100000", "131" },
        { &left_panel::navLight,  "light/001000",  "2" },
        { &left_panel::navLight,  "light/001000",  "2" },     // the page already shown stays shown
        { &left_panel::navRecord, "record/010000", "1" },
        { &left_panel::navCustom, "custom/000010", "4" },
        { &left_panel::navAbout,  "about/000001",  "5" },
        { &left_panel::navMode,   "device/100000", "133" },
    };
    for (auto& step : steps)
    {
        user_click (*(page.get()->*step.nav));
        EXPECT_EQ (showing (*page), step.shows) << step.stored;
        EXPECT_EQ (storedMode(), step.stored);
    }
    EXPECT_EQ (page->currentPageCode, 133);

    // Showing the device page shows its mode.
    sim->setParameter (0, 3);
    settle();
    user_click (*page->navEq);
    user_click (*page->navMode);
    EXPECT_TRUE (device().modeButtons[3]->getToggleState());
    EXPECT_EQ (sends(), 0);

    // 131 and the like start as the device page next time.
    destroyPage();
    buildPage();
    EXPECT_EQ (showing (*page), "device/100000");
    EXPECT_EQ (storedMode(), "128");
}
