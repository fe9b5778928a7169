// The CJK face the panel draws its texts with on Linux, opened from the font file itself.
#include <gtest/gtest.h>
#include "platform/cjk_font.h"

#if ! JUCE_WINDOWS
namespace
{
    const juce::File microHei ("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");

    juce::Image draw (juce::Typeface::Ptr face, const juce::String& text)
    {
        juce::Image image (juce::Image::ARGB, 320, 40, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (face).withHeight (22.0f));
        g.drawText (text, image.getBounds(), juce::Justification::centredLeft, false);
        return image;
    }
}

TEST (CjkFace, DrawsChineseAndLatinExactlyAsTheFaceMadeFromTheWholeFile)
{
    if (! microHei.existsAsFile())
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";

    auto face = platform::typeface_for (juce::Font (juce::String::fromUTF8 ("微软雅黑"), 14.0f, juce::Font::plain));
    ASSERT_NE (face, nullptr);

    // What the panel drew before: JUCE's face made from the font file read into memory.
    juce::MemoryBlock data;
    ASSERT_TRUE (microHei.loadFileAsData (data));
    auto reference = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

    for (auto* text : { "塔沃控制面板 提示", "tarvoPanel Exit Panel 0123%" })
    {
        const auto string = juce::String::fromUTF8 (text);
        const auto ours = draw (face, string), theirs = draw (reference, string);

        int inked = 0, differing = 0;
        for (int y = 0; y < ours.getHeight(); ++y)
            for (int x = 0; x < ours.getWidth(); ++x)
            {
                const auto a = ours.getPixelAt (x, y).getAlpha(), b = theirs.getPixelAt (x, y).getAlpha();
                inked += a > 0 ? 1 : 0;
                differing += std::abs (a - b) > 2 ? 1 : 0;
            }
        EXPECT_GT (inked, 300) << text;        // every character drew something
        EXPECT_EQ (differing, 0) << text;
        EXPECT_FLOAT_EQ (juce::Font (face).withHeight (22.0f).getStringWidthFloat (string),
                         juce::Font (reference).withHeight (22.0f).getStringWidthFloat (string)) << text;
    }
}

TEST (CjkFace, StandsInForTheDefaultAndTheWindowsFaceOnly)
{
    auto face = platform::typeface_for (juce::Font (juce::Font::getDefaultSansSerifFontName(), 12.0f, juce::Font::plain));
    if (! microHei.existsAsFile())
        GTEST_SKIP() << "fonts-wqy-microhei is not installed";

    EXPECT_NE (face, nullptr);
    EXPECT_EQ (platform::typeface_for (juce::Font (juce::String::fromUTF8 ("微软雅黑"), 20.0f, juce::Font::bold)), face);   // one face, opened once
    EXPECT_EQ (platform::typeface_for (juce::Font ("DejaVu Sans", 12.0f, juce::Font::plain)), nullptr);
}
#endif
