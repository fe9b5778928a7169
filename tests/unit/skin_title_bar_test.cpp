// The image-drawn title bar of every window: its picture, its three image buttons and
// where they sit.
#include "support/skin_test_support.h"
#include "core/process_globals.h"
#include "skin/dialog_lookfeel.h"

using namespace skin_test;

namespace
{
    const juce::Colour windowColour (0xff808080);

    // A window off the desktop, drawn by the look, with a title bar of the given height.
    struct TestWindow
    {
        TestWindow (juce::LookAndFeel& look, int buttons, int width, int titleHeight = 34)
            : window ("Title text that must not show", windowColour, buttons, false)
        {
            window.setLookAndFeel (&look);
            window.setTitleBarHeight (titleHeight);
            window.setSize (width, 200);
        }
        ~TestWindow() { window.setLookAndFeel (nullptr); }

        juce::Image snapshot() { return window.createComponentSnapshot (window.getLocalBounds()); }

        juce::DocumentWindow window;
    };
}

TEST (SkinTitleBar, PictureFollowsTheWindowWidthFlag)
{
    SkinFolder folder;
    const juce::Colour wide (0xffc03020), narrow (0xff2040c0);
    folder.writeSkin ("PANEL\\title.jpg", wide, 600, 34);
    folder.writeSkin ("PANEL\\title1.jpg", narrow, 600, 34);

    dialog_lookfeel look;
    TestWindow t (look, juce::DocumentWindow::allButtons, 500);
    const int right = 499;   // title bar right end: the window has a 1-pixel border

    for (int flag : { 0, 1, 0 })
    {
        ScopedValue<int> width (wide_window, flag);
        auto shot = t.snapshot();
        const auto expected = flag == 1 ? wide : narrow;

        // Only the picture left of the buttons: no title text, no icon.
        int off = 0;
        for (int y = 1; y < 35; ++y)
            for (int x = 1; x < right - 172; ++x)
                off += near (shot.getPixelAt (x, y), expected, 10) ? 0 : 1;
        EXPECT_EQ (off, 0) << "wide_window " << flag << ": " << describe (shot.getPixelAt (100, 10));
    }
}

TEST (SkinTitleBar, MissingPicturesLeaveTheWindowColour)
{
    SkinFolder folder;
    dialog_lookfeel look;
    TestWindow t (look, juce::DocumentWindow::allButtons, 500);
    auto shot = t.snapshot();
    EXPECT_EQ (shot.getPixelAt (100, 10), windowColour);
    EXPECT_EQ (shot.getPixelAt (499 - 20, 10), windowColour) << "a button without pictures draws nothing";
}

TEST (SkinTitleBar, ButtonPlacement)
{
    using DW = juce::DocumentWindow;
    struct Row
    {
        int buttons, titleHeight;
        int closeX, maximiseX, minimiseX;   // left edges, as offsets from the title bar's right end
        int bw;
    };
    const Row rows[] = {
        { DW::allButtons,                    34, -37, -138, -172, 30 },
        { DW::closeButton,                   34, -37,    0,    0, 30 },
        { DW::minimiseButton | DW::closeButton, 34, -37, 0,  -74, 30 },
        { DW::minimiseButton | DW::maximiseButton, 34, 0, -101, -135, 30 },   // no close: nothing moves past it
        { DW::allButtons,                    26, -28, -127, -154, 23 },
    };

    dialog_lookfeel look;
    for (auto& row : rows)
    {
        TestWindow t (look, row.buttons, 500, row.titleHeight);
        const int right = 499;
        const std::string what = "buttons " + std::to_string (row.buttons) + " height " + std::to_string (row.titleHeight);

        auto expectAt = [&] (juce::Button* b, int x, int w, const char* name)
        {
            ASSERT_NE (b, nullptr) << what << " " << name;
            EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (right + x, 1, w, row.titleHeight)) << what << " " << name;
        };
        if (row.closeX != 0)    expectAt (t.window.getCloseButton(), row.closeX, row.bw, "close");
        if (row.maximiseX != 0) expectAt (t.window.getMaximiseButton(), row.maximiseX, 94, "maximise");
        if (row.minimiseX != 0) expectAt (t.window.getMinimiseButton(), row.minimiseX, row.bw, "minimise");
    }
}

TEST (SkinTitleBar, ButtonsAreImageButtonsFromTheirFolders)
{
    SkinFolder folder;
    // Each folder's 1, 3 and 4 get colours of their own.
    const char* folders[] = { "title\\off\\", "title\\texiao\\", "title\\update\\" };
    auto colourOf = [] (int folderIndex, int file) { return juce::Colour ((juce::uint8) (40 * folderIndex + 20), (juce::uint8) (50 * file), 200); };
    for (int f = 0; f < 3; ++f)
        for (int file : { 1, 3, 4 })
            folder.writeSkin (juce::String (folders[f]) + juce::String (file) + ".png", colourOf (f, file));

    struct Row { const char* name; int folder, normal, over, down; };
    const Row rows[] = {
        { "close",    0, 1, 3, 4 },
        { "minimise", 1, 1, 3, 4 },
        { "maximise", 2, 4, 3, 4 },   // idle and pressed look the same
    };

    dialog_lookfeel look;
    TestWindow t (look, juce::DocumentWindow::allButtons, 500);
    juce::Button* buttons[] = { t.window.getCloseButton(), t.window.getMinimiseButton(), t.window.getMaximiseButton() };

    for (int i = 0; i < 3; ++i)
    {
        auto& row = rows[i];
        auto* image = dynamic_cast<juce::ImageButton*> (buttons[i]);
        ASSERT_NE (image, nullptr) << row.name;
        EXPECT_TRUE (image->getName().isEmpty());
        EXPECT_EQ (image->getNormalImage().getPixelAt (0, 0), colourOf (row.folder, row.normal)) << row.name;
        EXPECT_EQ (image->getOverImage().getPixelAt (0, 0), colourOf (row.folder, row.over)) << row.name;
        EXPECT_EQ (image->getDownImage().getPixelAt (0, 0), colourOf (row.folder, row.down)) << row.name;
    }
}
