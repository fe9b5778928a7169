// Navigation between the pages of the main page and the page remembered in [sset] "mode".
#include "support/mainpage_test_support.h"
#include "core/app_state.h"
#include "core/first_picture.h"
#include "device/DeviceParameterBlock.h"
#include "pages/tarvo_eq3_set.h"
#include "pages/tarvo_zdy_set.h"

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
            if (page != nullptr && page->isVisible())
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

// The window's first picture shows the device page, or the remembered page: the other pages
// and the sound-effect panel are built once it has been shown, in the state the device's
// events have left the page in.
TEST_F (MainPageTest, PagesOutOfTheFirstPictureAreBuiltOnceItIsShown)
{
    const auto built = [this]
    {
        juce::String flags;
        for (auto* p : { (juce::Component*) page->recordPage.get(), (juce::Component*) page->lightPage.get(),
                         (juce::Component*) page->eqPage.get(), (juce::Component*) page->customPage.get(),
                         (juce::Component*) page->aboutPage.get(), (juce::Component*) page->soundPanel.get() })
            flags << (p != nullptr ? "1" : "0");
        return flags;
    };

    wait_for_first_picture();
    buildPage();
    EXPECT_EQ (built(), "000000");
    EXPECT_EQ (showing (*page), "device/100000");

    // A ZR7 connects before the picture: its block enables the controls and carries EQ level 9.
    connect ("ZR7", device_block_with ({ { DeviceParameterBlock::eqLevel1Byte, 9 } }));
    ASSERT_TRUE (page->devicePage()->isEnabled());

    first_picture_shown();
    run_until ([&] { return built() == "111111"; }, 3000);
    EXPECT_EQ (built(), "111111");
    EXPECT_EQ (showing (*page), "device/100000");
    EXPECT_TRUE (page->eqPage->isEnabled());
    EXPECT_EQ (page->eqPage->levelSlider1->getValue(), 9.0);
    EXPECT_FALSE (page->customPage->effectCombo->isEnabled()) << "a ZR7 has no custom presets";
    EXPECT_EQ (page->soundPanel->getParentComponent(), page.get());
    destroyPage();

    // The remembered page is in the first picture; a page chosen before the picture is shown
    // at once, and nothing is built twice.
    folder.writeSettings ("[pset]\r\nlanguage=0\r\n[sset]\r\nmode=3\r\n");
    wait_for_first_picture();
    buildPage();
    EXPECT_EQ (built(), "001000");
    EXPECT_EQ (showing (*page), "eq/000100");
    auto* const eqPage = page->eqPage.get();
    user_click (*page->navLight);
    EXPECT_EQ (showing (*page), "light/001000");
    EXPECT_EQ (built(), "111111");
    auto* const lightPage = page->lightPage.get();
    const int children = page->getNumChildComponents();
    first_picture_shown();
    run_until ([] { return false; }, 100);
    EXPECT_EQ (page->eqPage.get(), eqPage);
    EXPECT_EQ (page->lightPage.get(), lightPage);
    EXPECT_EQ (page->getNumChildComponents(), children);
}
