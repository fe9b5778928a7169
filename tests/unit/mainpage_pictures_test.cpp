// The main page's backgrounds once drawn: a repaint after a quiet spell, when the image cache
// has let go of every picture nobody holds, draws them without reading their files again
// (reading and decoding them then stalled that repaint, the one a device event brings, on the
// message thread). The right background is decoded only as far as the window shows it.
#include "support/mainpage_test_support.h"
#include "pages/main_page_rules.h"
#include "skin/skin_image.h"
#include <map>

TEST_F (MainPageTest, BackgroundsOnceDrawnNeedNoFileAgain)
{
    buildPage();
    const int pages[] = { page_codes::devicePageBit, page_codes::record, page_codes::eq, page_codes::light, page_codes::custom, page_codes::about };
    // A point of the left column, of the top row and of the page area, which no control covers.
    const juce::Point<int> points[] = { { 90, 20 }, { 1000, 8 }, { left_panel::pageX + 2, left_panel::pageY + 2 } };

    auto colours = [&] (int pageCode)
    {
        page->showPage (pageCode);
        const auto snapshot = page->createComponentSnapshot (page->getLocalBounds());
        std::vector<juce::Colour> seen;
        for (auto p : points)
            seen.push_back (snapshot.getPixelAt (p.x, p.y));
        return seen;
    };

    std::map<int, std::vector<juce::Colour>> drawn;
    for (int code : pages)
    {
        drawn[code] = colours (code);
        for (auto colour : drawn[code])
            ASSERT_TRUE (colour.isOpaque()) << "page " << code << " drew no background";
    }

    // The skin goes away and the cache lets go of whatever nobody holds.
    auto ui = folder.folder().getChildFile ("ui");
    ASSERT_TRUE (ui.deleteRecursively());   // on Linux only the link to the build's skin
    ASSERT_TRUE (ui.createDirectory());
    juce::ImageCache::releaseUnusedImages();

    for (int code : pages)
        EXPECT_EQ (colours (code), drawn[code]) << "page " << code;
}

// The right background is drawn as two pictures: the page area's side, from the first picture
// on, and the sound-effect panel's, decoded only once a wide window shows that panel. Together
// they draw the whole picture, pixel for pixel, and the whole is never decoded.
TEST_F (MainPageTest, TheSoundPanelsSideOfTheBackgroundWaitsForTheWideWindow)
{
    juce::ImageCache::releaseUnusedImages();
    buildPage();
    const auto file = skin::skin_loader().file ("PANEL\\bk1.jpg");
    const juce::Rectangle<int> soundPanelSide { left_panel::soundPanelX - left_panel::pageX, 0,
                                                left_panel::soundPanelWidth, left_panel::panelHeight };
    auto decoded = [&] (juce::Rectangle<int> part)
    { return juce::ImageCache::getFromHashCode (skin::image_cache_key (file, part)).isValid(); };

    page->createComponentSnapshot ({ 0, 0, left_panel::soundPanelX, left_panel::panelHeight });   // the narrow window
    EXPECT_FALSE (decoded (soundPanelSide));

    const auto size = page->getLocalBounds();
    juce::Image drawn (juce::Image::RGB, size.getWidth(), size.getHeight(), true);
    {
        juce::Graphics g (drawn);
        page->paint (g);
    }
    EXPECT_TRUE (decoded (soundPanelSide));
    EXPECT_FALSE (decoded ({}));

    juce::Image whole (juce::Image::RGB, size.getWidth(), size.getHeight(), true);
    {
        juce::Graphics g (whole);
        g.drawImageAt (skin::skin_image ("PANEL\\bk.jpg"), 0, 0);
        g.drawImageAt (skin::skin_image ("PANEL\\bk1.jpg"), left_panel::pageX, 0);
    }
    int differing = 0;
    for (int y = 0; y < size.getHeight(); ++y)
        for (int x = 0; x < size.getWidth(); ++x)
            differing += drawn.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);
}
