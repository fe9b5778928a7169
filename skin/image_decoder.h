#pragma once
#include <juce_graphics/juce_graphics.h>

// The skin's pictures (PNG and JPEG) decoded through libpng and libjpeg with error paths of
// our own: JUCE's decoders, as Debian builds them, do not come back from a damaged PNG, and
// they allocate whatever size a header claims.
namespace skin
{
    // The biggest picture the skin may hold, by side and in all (64 MiB decoded): anything
    // bigger is taken for a damaged file.
    constexpr int maxImageSide = 8192;
    constexpr juce::int64 maxImagePixels = 16 * 1024 * 1024;
    // The biggest picture file that is read at all.
    constexpr size_t maxImageFileBytes = 64 * 1024 * 1024;

    // The picture in `data`, PNG or JPEG (told apart by their signatures), decoded the way
    // JUCE decodes them: a PNG with transparency as ARGB, every other picture as RGB. A null
    // image for anything else, for a damaged picture and for one over the limits, with the
    // reason in `whyNot`.
    // With a `part`, only that area of the picture is kept (where it lies on the picture: a
    // part reaching past an edge is cut there), and a part wholly outside gives a null image.
    juce::Image decode_image (const void* data, size_t size, juce::String& whyNot, juce::Rectangle<int> part = {});
}
