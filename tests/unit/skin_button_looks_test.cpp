// Which picture each image-drawn button look shows in each state.
#include "support/skin_test_support.h"
#include "core/process_globals.h"
#include "skin/flat_btn_look.h"
#include "skin/flat_btn_look2.h"
#include "skin/hard_set_look.h"
#include "skin/mode_btn_lookfeel.h"
#include "skin/my_toggle_lookfeel.h"
#include "skin/combox_look_blue.h"

using namespace skin_test;

namespace
{
    struct Case
    {
        bool enabled, ticked, over, down;
        int shows;   // which image parameter (1 to 4) is drawn
    };

    using Draw = std::function<void (juce::Graphics&, const Case&)>;
    using SetImages = std::function<void (const juce::String&, const juce::String&, const juce::String&, const juce::String&)>;

    // Runs a look's state table three times: with a first set of pictures, after setImages
    // with a second set (every state must change), and with p2 naming no file (its
    // states draw nothing).
    void checkLook (const char* lookName, SetImages setImages, Draw draw, const std::vector<Case>& cases)
    {
        SkinFolder folder;
        for (int i = 0; i < 4; ++i)
        {
            folder.writeSkin ("look\\a" + juce::String (i + 1) + ".png", firstSet[i]);
            folder.writeSkin ("look\\b" + juce::String (i + 1) + ".png", secondSet[i]);
        }

        struct Pass { const char* what; const char* names[4]; const juce::Colour* colours; bool p2Missing; };
        const Pass passes[] = {
            { "first images",  { "look\\a1.png", "look\\a2.png", "look\\a3.png", "look\\a4.png" }, firstSet,  false },
            { "second images", { "look\\b1.png", "look\\b2.png", "look\\b3.png", "look\\b4.png" }, secondSet, false },
            { "p2 missing",    { "look\\a1.png", "look\\none.png", "look\\a3.png", "look\\a4.png" }, firstSet, true },
        };

        for (auto& pass : passes)
        {
            setImages (pass.names[0], pass.names[1], pass.names[2], pass.names[3]);
            for (auto& c : cases)
            {
                auto image = blank (16, 16);
                {
                    juce::Graphics g (image);
                    draw (g, c);
                }
                const auto expected = pass.p2Missing && c.shows == 2 ? juce::Colours::transparentBlack
                                                                     : pass.colours[c.shows - 1];
                const auto got = image.getPixelAt (2, 2);
                EXPECT_TRUE (near (got, expected))
                    << lookName << ", " << pass.what << ": enabled " << c.enabled << " ticked " << c.ticked
                    << " over " << c.over << " down " << c.down << " should show p" << c.shows
                    << " (" << describe (expected) << "), drew " << describe (got);
            }
        }
    }

    Draw drawToggle (juce::LookAndFeel& look)
    {
        return [&look] (juce::Graphics& g, const Case& c)
        {
            juce::ToggleButton button;
            button.setSize (16, 16);
            button.setToggleState (c.ticked, juce::dontSendNotification);
            button.setEnabled (c.enabled);
            look.drawToggleButton (g, button, c.over, c.down);
        };
    }
}

TEST (SkinButtonLooks, ModeButtonShowsDisabledThenOnThenOver)
{
    mode_btn_lookfeel look;   // p1 over, p2 on, p3 normal, p4 disabled
    checkLook ("mode_btn_lookfeel",
               [&] (auto& a, auto& b, auto& c, auto& d) { look.setImages (a, b, c, d); },
               drawToggle (look),
               {
                   // enabled ticked over  down   shows
                   { false, true,  false, false, 4 },   // disabled wins over on
                   { false, false, true,  false, 4 },
                   { true,  true,  false, false, 2 },
                   { true,  true,  true,  true,  2 },   // on, even under the mouse
                   { true,  false, true,  false, 1 },
                   { true,  false, true,  true,  1 },   // pressed looks as under the mouse
                   { true,  false, false, true,  3 },   // the down flag alone changes nothing
                   { true,  false, false, false, 3 },
               });
}

TEST (SkinButtonLooks, HardSetLookIgnoresTheToggleState)
{
    hard_set_look look;   // p1 normal, p2 over, p3 down, p4 disabled
    checkLook ("hard_set_look",
               [&] (auto& a, auto& b, auto& c, auto& d) { look.setImages (a, b, c, d); },
               drawToggle (look),
               {
                   { false, false, true,  true,  4 },
                   { false, true,  false, false, 4 },
                   { true,  false, true,  true,  3 },
                   { true,  true,  true,  true,  3 },
                   { true,  false, true,  false, 2 },
                   { true,  true,  true,  false, 2 },
                   { true,  false, false, false, 1 },
                   { true,  true,  false, false, 1 },
               });
}

TEST (SkinButtonLooks, FlatButton2PicksByEnabledDownOver)
{
    flat_btn_look2 look;   // p1 over, p2 down, p3 normal, p4 disabled
    checkLook ("flat_btn_look2",
               [&] (auto& a, auto& b, auto& c, auto& d) { look.setImages (a, b, c, d); },
               [&] (juce::Graphics& g, const Case& c)
               {
                   juce::TextButton button;
                   button.setSize (16, 16);
                   button.setEnabled (c.enabled);
                   look.drawButtonBackground (g, button, juce::Colours::black, c.over, c.down);
               },
               {
                   { false, false, true,  true,  4 },
                   { true,  false, true,  true,  2 },
                   { true,  false, false, true,  2 },
                   { true,  false, true,  false, 1 },
                   { true,  false, false, false, 3 },
               });
}

TEST (SkinButtonLooks, ComboBoxNeverShowsItsThirdImage)
{
    combox_look_blue look;   // p1 normal, p2 down, p3 spare, p4 disabled
    checkLook ("combox_look_blue",
               [&] (auto& a, auto& b, auto& c, auto& d) { look.setImages (a, b, c, d); },
               [&] (juce::Graphics& g, const Case& c)
               {
                   juce::ComboBox box;
                   box.setSize (16, 16);
                   box.setEnabled (c.enabled);
                   look.drawComboBox (g, 16, 16, c.down, 0, 0, 16, 16, box);
               },
               {
                   { false, false, false, true,  4 },
                   { true,  false, true,  true,  2 },
                   { true,  false, true,  false, 1 },
                   { true,  false, false, false, 1 },
               });
}

// A look names four pictures but decodes only those it draws: the states never seen cost
// neither start-up time nor memory.
TEST (SkinButtonLooks, EachStatesPictureIsDecodedWhenFirstDrawn)
{
    SkinFolder folder;
    for (int i = 0; i < 4; ++i)
        folder.writeSkin ("lazy\\" + juce::String (i + 1) + ".png", firstSet[i]);

    mode_btn_lookfeel look;
    set_folder_images (look, "lazy\\");
    auto decoded = [] (const skin::PictureOnFirstUse& picture)
    { return juce::ImageCache::getFromHashCode (picture.getFile().hashCode64()).isValid(); };
    auto draw = drawToggle (look);
    const skin::PictureOnFirstUse* states[] = { &look.disabled, &look.normal, &look.over, &look.on };

    for (auto* state : states)
        EXPECT_FALSE (decoded (*state));

    auto image = blank (16, 16);
    juce::Graphics g (image);
    draw (g, { true, false, false, false, 3 });
    EXPECT_EQ (image.getPixelAt (5, 5), firstSet[1]);   // 2.png, the normal state
    EXPECT_TRUE (decoded (look.normal));
    EXPECT_FALSE (decoded (look.disabled));
    EXPECT_FALSE (decoded (look.over));
    EXPECT_FALSE (decoded (look.on));

    draw (g, { false, false, false, false, 4 });
    EXPECT_EQ (image.getPixelAt (5, 5), firstSet[0]);
    EXPECT_TRUE (decoded (look.disabled));
}

TEST (SkinButtonLooks, ImagesComeFromTheLanguageFolder)
{
    SkinFolder folder;
    folder.write ("\\ui\\ktcn\\mode\\2.png", firstSet[0]);
    folder.write ("\\ui\\kten\\mode\\2.png", firstSet[1]);

    for (int english : { 0, 1 })
    {
        ScopedValue<int> language (english_ui, english);
        mode_btn_lookfeel look;
        look.setImages ("mode\\3.png", "mode\\4.png", "mode\\2.png", "mode\\1.png");
        ASSERT_TRUE (look.normal.get().isValid());
        EXPECT_EQ (look.normal.get().getPixelAt (0, 0), firstSet[english]);
        EXPECT_TRUE (look.over.get().isNull());
    }
}

TEST (SkinButtonLooks, FlatButtonIgnoresItsColour)
{
    flat_btn_look look;
    juce::TextButton button;
    button.setSize (10, 10);

    struct Row { bool over, down; juce::Colour expected; };
    auto white = juce::Colours::white;
    const auto base = juce::Colours::transparentBlack.overlaidWith (white.withAlpha (0.4f));
    const Row rows[] = {
        { false, false, base },
        { true,  false, base.overlaidWith (white.withAlpha (0.1f)) },
        { false, true,  base.overlaidWith (juce::Colours::black.withAlpha (0.1f)) },
    };
    for (auto& row : rows)
        for (auto colour : { juce::Colours::red, juce::Colours::blue })
        {
            auto image = blank (10, 10);
            juce::Graphics g (image);
            look.drawButtonBackground (g, button, colour, row.over, row.down);
            EXPECT_TRUE (near (image.getPixelAt (5, 5), row.expected, 3))
                << "over " << row.over << " down " << row.down << ": " << describe (image.getPixelAt (5, 5));
        }
}

TEST (SkinButtonLooks, FlatButton2TextPlacement)
{
    struct Row { int w, h; bool left, right; float font; juce::Rectangle<int> area; };
    const Row rows[] = {
        // h 20: yIndent 4, text 2 pixels lower; font 14, indent min (7, 2 + 10 / 2)
        { 60, 20, false, false, 14.0f,  { 7, 6, 46, 12 } },
        // h 21: no extra 2 pixels; font 14.7, font indent 7
        { 60, 21, false, false, 14.7f,  { 7, 4, 46, 13 } },
        // connected edges use a quarter of the corner size
        { 60, 20, true,  true,  14.0f,  { 4, 6, 52, 12 } },
        // tall buttons: the font stops at 17, the top indent at 4
        { 80, 40, true,  true,  17.0f,  { 7, 4, 66, 32 } },
        // narrow buttons: corner size from the width
        { 8,  30, false, false, 17.0f,  { 4, 4, 0, 22 } },
    };
    for (auto& row : rows)
    {
        auto p = flat_btn_look2::placeText (row.w, row.h, row.left, row.right);
        EXPECT_FLOAT_EQ (p.fontHeight, row.font) << row.w << " x " << row.h;
        EXPECT_EQ (p.area, row.area) << row.w << " x " << row.h << ": " << p.area.toString();
    }
}

TEST (SkinButtonLooks, MyToggleSwitchFromTheProgramFolder)
{
    SkinFolder folder;
    folder.write (my_toggle_lookfeel::switchImage (false), firstSet[0]);
    folder.write (my_toggle_lookfeel::switchImage (true), firstSet[1]);
    // Not the language folder: a picture there must not be used.
    folder.writeSkin (my_toggle_lookfeel::switchImage (false).substring (1), firstSet[2]);

    my_toggle_lookfeel look;
    juce::ToggleButton button ("Hot keys");
    button.setSize (120, 20);
    button.setColour (juce::ToggleButton::textColourId, juce::Colours::white);

    for (bool ticked : { false, true })
        for (bool enabled : { true, false })
        {
            button.setToggleState (ticked, juce::dontSendNotification);
            button.setEnabled (enabled);
            auto image = blank (120, 20);
            {
                juce::Graphics g (image);
                look.drawToggleButton (g, button, false, false);
            }
            EXPECT_EQ (image.getPixelAt (1, 1), firstSet[ticked ? 1 : 0]) << "ticked " << ticked;

            // The text starts at x 55, white, at half strength when disabled.
            int brightest = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 8; x < 120; ++x)
                {
                    EXPECT_TRUE (x >= 55 || image.getPixelAt (x, y).getAlpha() == 0) << x << "," << y;
                    brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getAlpha());
                }
            EXPECT_NEAR (brightest, enabled ? 255 : 128, 30) << "enabled " << enabled;
        }
}
