#include "platform/cjk_font.h"

namespace platform
{
namespace
{
    juce::Typeface::Ptr loadCjkFace()
    {
        static const char* candidates[] = {
            "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
            "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        };
        for (auto* path : candidates)
        {
            juce::MemoryBlock data;
            if (juce::File (path).loadFileAsData (data) && data.getSize() > 0)
                if (auto face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize()))
                    return face;
        }
        return nullptr;
    }
}

juce::Typeface::Ptr typeface_for (const juce::Font& font)
{
    auto name = font.getTypefaceName();
    if (name != juce::Font::getDefaultSansSerifFontName() && name != "微软雅黑")
        return nullptr;

    static juce::Typeface::Ptr cjk = loadCjkFace();   // loaded once, on first use
    return cjk;
}
}
