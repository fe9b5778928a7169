// The real deskpanel's EQ, RGB light and device information pages, driven as a user drives
// them (clicks through the X server) with the simulated device set from outside with
// devicesim, in both languages: what each page shows on screen and what reaches the device.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "skin/dialog_lookfeel.h"
#include "support/panel_process.h"
#include "support/screen_grab.h"

#if ! JUCE_WINDOWS   // devicesim talks to the panel over a local socket (not on the Windows build)
namespace
{
    // Main page coordinates: the navigation, and the page area's origin.
    const juce::Point<int> navLight { 95, 385 }, navEq { 95, 433 }, navAbout { 95, 529 };
    const juce::Point<int> pageOrigin { 186, 328 };

    juce::Rectangle<int> onPage (int x, int y, int w, int h) { return juce::Rectangle<int> (x, y, w, h) + pageOrigin; }

    // Controls of the pages (page coordinates).
    const auto presetStream = onPage (302, 113, 82, 26), presetRadio = onPage (50, 156, 82, 26);
    const auto presetCommentary = onPage (218, 156, 82, 26);
    const auto eqSlider1 = onPage (528, 63, 200, 50);
    const auto lightOff = onPage (184, 30, 74, 74), lightBreath = onPage (410, 30, 74, 74);
    const auto colourBlue = onPage (336, 122, 60, 60), colourRed = onPage (606, 122, 60, 60);
    const auto colourGreen = onPage (246, 122, 60, 60);
    const auto aboutModelLeft = onPage (272, 49, 120, 20), aboutModelRight = onPage (541, 49, 120, 20);

    bool bright (juce::Colour c) { return c.getPerceivedBrightness() > 0.7f; }

    // How a label of the information page draws `text` (white, plain 17, the panel's default
    // look, which gives the fonts their faces) over the page's background at `area`.
    juce::Image expectedLabel (const juce::String& text, const juce::Image& pageBackground, juce::Rectangle<int> area)
    {
        dialog_lookfeel look;
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        juce::Typeface::clearTypefaceCache();
        juce::Label label ({}, text);
        label.setColour (juce::Label::textColourId, juce::Colours::white);
        label.setJustificationType (juce::Justification::left);
        label.setFont (juce::Font (17.0f, juce::Font::plain));
        label.setSize (120, 20);
        juce::Image image (juce::Image::RGB, 120, 20, true);
        {
            juce::Graphics g (image);
            g.drawImageAt (pageBackground, -(area.getX() - pageOrigin.x), -(area.getY() - pageOrigin.y));
            label.paintEntireComponent (g, false);
        }
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        juce::Typeface::clearTypefaceCache();
        return image;
    }

    // Share of the bright pixels of either picture that are not bright in both, at the best
    // of the small shifts the window's frame may add.
    float textMismatch (const juce::Image& shot, juce::Rectangle<int> area, const juce::Image& expected)
    {
        float best = 1.0f;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
            {
                int either = 0, differ = 0;
                for (int y = 0; y < area.getHeight(); ++y)
                    for (int x = 0; x < area.getWidth(); ++x)
                    {
                        const bool a = bright (shot.getPixelAt (area.getX() + dx + x, area.getY() + main_window_title_bar + dy + y));
                        const bool b = bright (expected.getPixelAt (x, y));
                        either += (a || b) ? 1 : 0;
                        differ += (a != b) ? 1 : 0;
                    }
                best = juce::jmin (best, either == 0 ? 1.0f : (float) differ / (float) either);
            }
        return best;
    }

    // The last block the device was sent, as bytes (empty when nothing was sent), and how many.
    std::vector<int> lastSent (const juce::String& socket, int* count = nullptr)
    {
        juce::String reply;
        run_devicesim (socket, "sent 1", &reply);
        auto lines = juce::StringArray::fromLines (reply.trim());
        if (count != nullptr)
            *count = lines[1].fromFirstOccurrenceOf ("sends ", false, false).getIntValue();
        std::vector<int> bytes;
        if (lines.size() >= 3)
            for (int i = 0; i + 1 < lines[2].length(); i += 2)
                bytes.push_back (lines[2].substring (i, i + 2).getHexValue32());
        return bytes;
    }

    // One byte of the last block sent, -1 before any send.
    int sentByte (const juce::String& socket, int index)
    {
        const auto bytes = lastSent (socket);
        return (size_t) index < bytes.size() ? bytes[(size_t) index] : -1;
    }

    struct Language { const char* locale; const char* title; const char* tag; const char* skin; const char* modelArgument; const char* modelShown; };
}

TEST (SettingsPagesEndToEnd, ThreePagesOnScreenInBothLanguages)
{
    const Language languages[] = {
        // A Chinese system whose code page is GBK: the device reports its name in GBK.
        { "zh_CN.GBK", "塔沃控制面板", "zh", "ktcn", "\\xce\\xde\\xcf\\xdf\\xc2\\xf3\\xbf\\xcb\\xb7\\xe7", "无线麦克风" },
        { "en_US.UTF-8", "tarvoPanel", "en", "kten", "Studio KT", "Studio KT" },
    };
    const auto shots = screenshots_folder();

    for (auto& language : languages)
    {
        SCOPED_TRACE (language.tag);
        ProgramCopy program ({ "deskpanel", "libtarvolink.so", "icon.png", "current_version.txt", "ui" });
        const auto socket = program.root.getChildFile ("sim.sock").getFullPathName();
        juce::StringPairArray env;
        env.set ("DESKPANEL_SIM_SOCKET", socket);
        env.set ("DESKPANEL_SIM_AUTOCONNECT", "0");
        env.set ("HOME", program.home().getFullPathName());
        env.set ("LANG", language.locale);
        env.set ("LC_ALL", language.locale);

        PanelProcess panel;
        ASSERT_TRUE (panel.start ({}, env, program.executable()));
        const auto title = juce::String::fromUTF8 (language.title);
        ASSERT_TRUE (wait_for_visible_window (title, true)) << panel.output;
        const auto window = visible_windows_named (title)[0];
        auto shot = [&] (const juce::String& name) { return shots.getChildFile ("settings_e2e_" + name + "_" + language.tag + ".png"); };
        auto click = [&] (juce::Point<int> p) { click_in_window (window, p.x, p.y + main_window_title_bar); };
        auto clickOn = [&] (juce::Rectangle<int> r) { click (r.getCentre()); };
        auto lit = [] (const juce::Image& s, juce::Rectangle<int> r) { return count_page_pixels (s, r, is_accent) > r.getWidth() * r.getHeight() / 3; };

        // The device: its record and its paired unit's, then its settings.
        ASSERT_EQ (run_devicesim (socket, juce::StringArray { "record", "device", juce::String (language.modelArgument) + "|V1.2.0|SN01|2024-06-18" }), 0);
        ASSERT_EQ (run_devicesim (socket, "record paired TX-1|V1.0.4|TX02|2024-06-19"), 0);
        ASSERT_EQ (run_devicesim (socket, "connect KT4"), 0);
        ASSERT_EQ (run_devicesim (socket, "wait"), 0);
        ASSERT_EQ (run_devicesim (socket, "set 1 1 2 15 21 10 16 2 17 1 18 69 19 5"), 0);
        ASSERT_EQ (run_devicesim (socket, "wait"), 0);

        //==========================================================================
        // EQ: Commentary lit; a click on Radio and one at the end of the first slider reach the device.
        click (navEq);
        EXPECT_TRUE (grab_until (window, shot ("eq"), [&] (const juce::Image& s)
                     { return lit (s, presetCommentary) && ! lit (s, presetStream); })) << "EQ page with Commentary lit";
        int sends = -1;
        lastSent (socket, &sends);
        EXPECT_EQ (sends, 0) << "showing the device's settings sends nothing";

        // What shows and what reaches the device come apart on a loaded machine: each wait
        // holds out for both.
        auto sendCount = [&] { int n = -1; lastSent (socket, &n); return n; };
        clickOn (presetRadio);
        EXPECT_TRUE (grab_until (window, shot ("eq_radio"), [&] (const juce::Image& s)
                     { return lit (s, presetRadio) && ! lit (s, presetCommentary) && sendCount() >= 1; }));
        auto sent = lastSent (socket, &sends);
        ASSERT_EQ (sent.size(), 27u);
        EXPECT_EQ (sends, 1);
        EXPECT_EQ (sent[21], 8);
        EXPECT_EQ (sent[1], 1);

        click ({ eqSlider1.getRight() - 3, eqSlider1.getCentreY() });
        EXPECT_TRUE (grab_until (window, shot ("eq_level"), [&] (const juce::Image&) { return sentByte (socket, 1) == 15; }));
        sent = lastSent (socket, &sends);
        ASSERT_EQ (sent.size(), 27u);
        EXPECT_EQ (sends, 2);
        EXPECT_EQ (sent[2], 15);

        //==========================================================================
        // Light: Breath with {Red, Purple, White}; Blue joins, Red leaves, then the light goes off.
        click (navLight);
        EXPECT_TRUE (grab_until (window, shot ("light"), [&] (const juce::Image& s)
                     { return lit (s, lightBreath) && ! lit (s, lightOff); })) << "light page in Breath";
        clickOn (colourBlue);
        EXPECT_TRUE (grab_until (window, shot ("light_blue"), [&] (const juce::Image&) { return sentByte (socket, 18) == 0x47; }));
        clickOn (colourRed);
        EXPECT_TRUE (grab_until (window, shot ("light_red"), [&] (const juce::Image&) { return sentByte (socket, 18) == 0x46; }));
        const auto beforeOff = grab_window (window, shot ("light_before_off"));
        clickOn (lightOff);
        EXPECT_TRUE (grab_until (window, shot ("light_off"), [&] (const juce::Image& s)
                     {
                         // The colours show their disabled pictures: Blue is no longer bright blue.
                         return lit (s, lightOff) && count_page_pixels (s, colourBlue, [] (juce::Colour c) { return c.getBlue() > 200 && c.getRed() < 80; }) == 0
                                && sendCount() >= 5;
                     }));
        EXPECT_GT (count_page_pixels (beforeOff, colourBlue, [] (juce::Colour c) { return c.getBlue() > 200 && c.getRed() < 80; }), 100);
        sent = lastSent (socket, &sends);
        ASSERT_EQ (sent.size(), 27u);
        EXPECT_EQ (sends, 5);
        EXPECT_EQ (sent[16], 0);
        EXPECT_EQ (sent[18], 0x46);

        // A colour click on a disabled button reaches nothing (checked below, once the next
        // click has been taken in: the X server hands the panel its clicks in order).
        clickOn (colourGreen);

        //==========================================================================
        // Information: the device's name as the system's code page reads it, the paired unit's
        // on the right; after removal both columns are blank.
        click (navAbout);
        const auto background = juce::ImageFileFormat::loadFrom (program.root.getChildFile ("ui")
                                                                      .getChildFile (language.skin)
                                                                      .getChildFile ("PANEL/about.jpg"));
        const auto expectedName = expectedLabel (juce::String::fromUTF8 (language.modelShown), background, aboutModelLeft);
        const auto expectedPaired = expectedLabel ("TX-1", background, aboutModelRight);
        EXPECT_TRUE (grab_until (window, shot ("about"), [&] (const juce::Image& s)
                     { return textMismatch (s, aboutModelLeft, expectedName) < 0.15f && textMismatch (s, aboutModelRight, expectedPaired) < 0.15f; }))
            << "the model names as the labels draw them: mismatch "
            << textMismatch (juce::ImageFileFormat::loadFrom (shot ("about")), aboutModelLeft, expectedName) << " and "
            << textMismatch (juce::ImageFileFormat::loadFrom (shot ("about")), aboutModelRight, expectedPaired);
        lastSent (socket, &sends);
        EXPECT_EQ (sends, 5) << "the click on a disabled colour reached the device";


        ASSERT_EQ (run_devicesim (socket, "remove"), 0);
        EXPECT_TRUE (grab_until (window, shot ("about_removed"), [&] (const juce::Image& s)
                     { return count_page_pixels (s, aboutModelLeft, bright) == 0 && count_page_pixels (s, aboutModelRight, bright) == 0; }));

        EXPECT_EQ (panel.interrupt(), 0) << panel.output;
    }
}
#endif
