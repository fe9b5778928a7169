// The main page's backgrounds once drawn: a repaint after a quiet spell, when the image cache
// has let go of every picture nobody holds, draws them without reading their files again
// (reading and decoding them then stalled that repaint, the one a device event brings, on the
// message thread).
#include "support/mainpage_test_support.h"
#include "pages/main_page_rules.h"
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
