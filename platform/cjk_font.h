#pragma once
#include <juce_graphics/juce_graphics.h>

namespace platform
{
    // The panel's default face "微软雅黑" does not exist outside Windows, and JUCE on Linux
    // has no per-glyph fallback: there the name maps to a CJK face (WenQuanYi Micro Hei),
    // read from its file as its glyphs are first drawn, which covers Chinese and Latin
    // alike. Returns null where the system's own lookup is right (Windows, or no such face
    // installed).
    juce::Typeface::Ptr typeface_for (const juce::Font& font);
}
