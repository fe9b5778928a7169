// The one loader of the skin's pictures: a damaged or oversized picture, or anything but a
// regular file, draws nothing exactly like a missing one and is reported once; a sound
// picture decodes to the very pixels JUCE's own decoder gives. Runs on the Windows build too.
#include "support/skin_test_support.h"
#include "support/damaged_images.h"
#include "skin/image_decoder.h"
#include "skin/skin_image.h"
#include "skin/skin_preload.h"
#include <png.h>
#include <iostream>
#include <sstream>
#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

using namespace skin_test;
using namespace damaged_images;

namespace
{
    juce::MemoryBlock encode (const juce::Image& image, bool jpeg)
    {
        juce::MemoryOutputStream out;
        if (jpeg)
            juce::JPEGImageFormat().writeImageToStream (image, out);
        else
            juce::PNGImageFormat().writeImageToStream (image, out);
        return out.getMemoryBlock();
    }

    // A picture with some detail, so a wrong pixel shows.
    juce::Image pattern (int w, int h, bool alpha)
    {
        juce::Image image (alpha ? juce::Image::ARGB : juce::Image::RGB, w, h, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 7), (juce::uint8) (y * 11), (juce::uint8) (x * y),
                                                      (juce::uint8) (alpha ? (x * 13 + y) % 256 : 255)));
        return image;
    }

    // PNG variants JUCE's writer does not make: grey, grey + alpha, palette, 16 bits.
    juce::MemoryBlock pngWithFormat (png_uint_32 format, int w, int h)
    {
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        image.width = (png_uint_32) w;
        image.height = (png_uint_32) h;
        image.format = format;
        const auto components = PNG_IMAGE_PIXEL_CHANNELS (format);
        std::vector<png_byte> pixels (PNG_IMAGE_SIZE (image));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (png_byte) (i * 37 + i / 5);
        std::vector<png_byte> colourMap;
        if ((format & PNG_FORMAT_FLAG_COLORMAP) != 0)
        {
            image.colormap_entries = 16;
            colourMap.resize (16 * components);
            for (size_t i = 0; i < colourMap.size(); ++i)
                colourMap[i] = (png_byte) (i * 29);
            for (auto& p : pixels)
                p %= 16;
        }
        png_alloc_size_t size = 0;
        png_image_write_to_memory (&image, nullptr, &size, 0, pixels.data(), 0, colourMap.empty() ? nullptr : colourMap.data());
        juce::MemoryBlock out (size);
        EXPECT_TRUE (png_image_write_to_memory (&image, out.getData(), &size, 0, pixels.data(), 0,
                                                colourMap.empty() ? nullptr : colourMap.data()));
        out.setSize (size);
        return out;
    }

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getFormat() != b.getFormat() || a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }

#if ! JUCE_WINDOWS
    // The debugger output is standard error on Linux: its lines, caught.
    struct DebugOutput
    {
        DebugOutput() : previous (std::cerr.rdbuf (caught.rdbuf())) {}
        ~DebugOutput() { std::cerr.rdbuf (previous); }
        int lines() const { return juce::StringArray::fromLines (juce::String (caught.str()).trim()).size(); }
        std::ostringstream caught;
        std::streambuf* previous;
    };
#endif
}

TEST (SkinImageLoader, DamagedOrOversizedPicturesDrawNothingLikeMissingOnes)
{
    SkinFolder folder;
    const auto png = encode (pattern (40, 30, true), false);
    const auto jpeg = encode (pattern (40, 30, false), true);
    juce::MemoryBlock random (5000);
    juce::Random rng (23);
    rng.fillBitsRandomly (random.getData(), random.getSize());

    struct Case { const char* name; juce::MemoryBlock bytes; };
    const Case cases[] = {
        { "truncated.png",  first_bytes (png, png.getSize() / 2) },
        { "badcrc.png",     png_with_bad_crc (png) },
        { "million.png",    first_bytes (png_claiming (png, 1000000, 1000000), 69) },   // 69 bytes claiming 10^12 pixels
        { "huge.png",       png_claiming (png, 20000, 20000) },
        { "wide.png",       png_claiming (png, 9000, 2) },
        { "header.png",     first_bytes (png, 33) },                                    // nothing after the header
        { "bigtext.png",    png_with_text_claiming (png, 0x7a000025) },                  // a 2 GB text chunk in a small file
        { "huge.jpg",       jpeg_claiming (jpeg, 65500, 65500) },
        { "truncated.jpg",  first_bytes (jpeg, jpeg.getSize() / 2) },
        { "soi.jpg",        first_bytes (jpeg, 3) },
        { "random.png",     random },
        { "empty.png",      {} },
        { "gif.png",        juce::MemoryBlock ("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14) },
    };

    for (auto& c : cases)
    {
        auto file = folder.program.file ("\\ui\\ktcn\\PANEL\\" + juce::String (c.name));
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));

        juce::String whyNot;
        EXPECT_TRUE (skin::decode_image (c.bytes.getData(), c.bytes.getSize(), whyNot).isNull()) << c.name;
        EXPECT_TRUE (whyNot.isNotEmpty()) << c.name;
        EXPECT_TRUE (skin::skin_image ("PANEL\\" + juce::String (c.name)).isNull()) << c.name << ": " << whyNot;
    }

    // Not a regular file: refused without reading (a FIFO would block, a device never ends).
    auto folderNamedLikeAPicture = folder.program.file ("\\ui\\ktcn\\PANEL\\folder.png");
    folderNamedLikeAPicture.createDirectory();
    EXPECT_TRUE (skin::skin_image ("PANEL\\folder.png").isNull());
#if ! JUCE_WINDOWS
    auto fifo = folder.program.file ("\\ui\\ktcn\\PANEL\\fifo.png");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_TRUE (skin::skin_image ("PANEL\\fifo.png").isNull());
    auto zero = folder.program.file ("\\ui\\ktcn\\PANEL\\zero.jpg");
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zero, true));
    EXPECT_TRUE (skin::skin_image ("PANEL\\zero.jpg").isNull());
#endif
    EXPECT_TRUE (skin::skin_image ("PANEL\\missing.png").isNull());
}

TEST (SkinImageLoader, SoundPicturesDecodeAsJuceDecodesThem)
{
    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] = {
        { "RGBA",              encode (pattern (37, 23, true), false) },
        { "RGB",               encode (pattern (37, 23, false), false) },
        { "JPEG",              encode (pattern (37, 23, false), true) },
        { "grey",              pngWithFormat (PNG_FORMAT_GRAY, 19, 7) },
        { "grey + alpha",      pngWithFormat (PNG_FORMAT_GA, 19, 7) },
        { "palette",           pngWithFormat (PNG_FORMAT_RGB_COLORMAP, 19, 7) },
        { "palette + alpha",   pngWithFormat (PNG_FORMAT_RGBA_COLORMAP, 19, 7) },
        { "16 bits",           pngWithFormat (PNG_FORMAT_LINEAR_RGB_ALPHA, 19, 7) },
        { "largest side",      encode (pattern (skin::maxImageSide, 2, false), false) },
    };
    for (auto& c : cases)
    {
        juce::String whyNot;
        auto ours = skin::decode_image (c.bytes.getData(), c.bytes.getSize(), whyNot);
        auto juces = juce::ImageFileFormat::loadFrom (c.bytes.getData(), c.bytes.getSize());
        ASSERT_TRUE (ours.isValid()) << c.what << ": " << whyNot;
        ASSERT_TRUE (juces.isValid()) << c.what;
        EXPECT_TRUE (samePixels (ours, juces)) << c.what;
    }
}

// A part of a picture holds exactly the whole picture's pixels of that area, cut at the
// picture's edges; a part wholly outside gives nothing, with the reason.
TEST (SkinImageLoader, APartHoldsTheWholePicturesPixelsOfItsArea)
{
    const std::pair<const char*, juce::MemoryBlock> pictures[] = {
        { "JPEG", encode (pattern (37, 23, false), true) },
        { "RGBA", encode (pattern (37, 23, true), false) },
        { "RGB",  encode (pattern (37, 23, false), false) },
    };
    struct Case { juce::Rectangle<int> part, kept; };
    const Case cases[] = {
        { { 5, 3, 20, 10 },   { 5, 3, 20, 10 } },   // inside
        { { 20, 0, 17, 23 },  { 20, 0, 17, 23 } },  // the right side, whole rows down
        { { 30, 15, 50, 50 }, { 30, 15, 7, 8 } },   // past the bottom right corner: cut there
        { { -4, -2, 8, 6 },   { 0, 0, 4, 4 } },     // before the top left corner
        { { 37, 0, 5, 5 },    {} },                 // beside the picture
    };
    for (auto& [what, bytes] : pictures)
    {
        juce::String whyNot;
        const auto whole = skin::decode_image (bytes.getData(), bytes.getSize(), whyNot);
        ASSERT_TRUE (whole.isValid()) << what;
        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (what) + " part " + c.part.toString());
            const auto part = skin::decode_image (bytes.getData(), bytes.getSize(), whyNot, c.part);
            if (c.kept.isEmpty())
            {
                EXPECT_TRUE (part.isNull());
                EXPECT_TRUE (whyNot.contains ("outside")) << whyNot;
                continue;
            }
            ASSERT_TRUE (part.isValid()) << whyNot;
            EXPECT_TRUE (samePixels (part, whole.getClippedImage (c.kept)));
        }
    }
}

TEST (SkinImageLoader, DecodesOnceAndReportsADamagedFileOnceUntilItChanges)
{
    SkinFolder folder;
    folder.writeSkin ("good.png", juce::Colours::red);
    auto first = skin::skin_image ("good.png");
    auto second = skin::skin_image ("good.png");
    ASSERT_TRUE (first.isValid());
    EXPECT_EQ (first.getPixelData(), second.getPixelData());   // one decoded picture, shared

    auto damaged = folder.program.file ("\\ui\\ktcn\\damaged.png");
    auto png = encode (pattern (20, 20, true), false);
    damaged.replaceWithData (png.getData(), png.getSize() - 20);
    {
#if ! JUCE_WINDOWS
        DebugOutput output;
#endif
        for (int paint = 0; paint < 5; ++paint)
            EXPECT_TRUE (skin::skin_image ("damaged.png").isNull());
#if ! JUCE_WINDOWS
        EXPECT_EQ (output.lines(), 1) << output.caught.str();
        EXPECT_TRUE (juce::String (output.caught.str()).contains ("damaged.png")) << output.caught.str();
#endif
    }

    // Mended, it is read again.
    damaged.replaceWithData (png.getData(), png.getSize());
    EXPECT_TRUE (skin::skin_image ("damaged.png").isValid());
}

// The first page's pictures, decoded on threads before the framework's image cache is used,
// are handed to that cache by the next preload (which asks for nothing more here), exactly as
// the loader would have put them there; a damaged one among them is refused and reported
// once, as by the loader. Decoded for the other language's folder they are left out.
TEST (SkinPreload, PicturesDecodedAtTheStartReachTheCacheAndADamagedOneIsReportedOnce)
{
    for (const bool sameLanguage : { true, false })
    {
        SCOPED_TRACE (sameLanguage ? "begun for this language" : "begun for the other language");
        SkinFolder folder;
        const std::pair<const char*, juce::Colour> pictures[] = { { "PANEL\\a.png", juce::Colours::red },
                                                                  { "PANEL\\bk.jpg", juce::Colours::blue },
                                                                  { "mode\\game\\b.png", juce::Colours::green } };
        for (auto& [name, colour] : pictures)
            folder.writeSkin (name, colour, 16, 16);
        auto damaged = folder.program.file ("\\ui\\" + language_folder() + "PANEL\\damaged.png");
        auto png = encode (pattern (20, 20, true), false);
        damaged.replaceWithData (png.getData(), png.getSize() - 20);

        const auto otherLanguage = language_folder() == "ktcn\\" ? "kten\\" : "ktcn\\";
        {
#if ! JUCE_WINDOWS
            DebugOutput output;
#endif
            begin_skin_preload (sameLanguage ? language_folder() : otherLanguage, { "PANEL", "mode" });
            EXPECT_TRUE (preload_skin_pictures ({}).isEmpty());

            for (auto& [name, colour] : pictures)
            {
                const auto file = folder.program.file ("\\ui\\" + language_folder() + name);
                const auto cached = juce::ImageCache::getFromHashCode (file.hashCode64());
                EXPECT_EQ (cached.isValid(), sameLanguage) << name;
                const auto loaded = skin::skin_image (name);
                EXPECT_TRUE (near (loaded.getPixelAt (4, 4), colour, 12)) << name << ": " << describe (loaded.getPixelAt (4, 4));
                if (sameLanguage)
                {
                    EXPECT_EQ (cached.getPixelData(), loaded.getPixelData()) << name;
                }
            }
            EXPECT_TRUE (skin::skin_image ("PANEL\\damaged.png").isNull());
#if ! JUCE_WINDOWS
            EXPECT_EQ (output.lines(), 1) << output.caught.str();
            EXPECT_TRUE (juce::String (output.caught.str()).contains ("damaged.png")) << output.caught.str();
#endif
        }
    }
}

// A folder stands for all its pictures, subfolders' included; "folder\name" for the matching
// pictures of that folder alone, however deep ("eq\Radio\1.png"): the other pages'
// backgrounds and the other states' pictures beside them are not decoded.
// The same whether the program's entry began the decoding for these entries or not (then the
// pictures handed back are the ones the cache holds).
TEST (SkinPreload, SinglePicturesAndPatternsTakeOnlyWhatTheyName)
{
    const juce::Rectangle<int> part { 2, 0, 4, 8 };
    const SkinPictureList entries { "PANEL\\*.png", "PANEL\\bk.jpg", "mode", "eq\\Radio\\1.png", { "PANEL\\wide.jpg", part } };
    for (const bool begunAtEntry : { false, true })
    {
        SCOPED_TRACE (begunAtEntry ? "begun at the entry" : "decoded on the spot");
        SkinFolder folder;
        for (auto* name : { "PANEL\\a.png", "PANEL\\b.png", "PANEL\\bk.jpg", "PANEL\\other.jpg", "PANEL\\sub\\c.png",
                            "mode\\game\\d.png", "eq\\Radio\\1.png", "eq\\Radio\\2.png", "PANEL\\wide.jpg" })
            folder.writeSkin (name, juce::Colours::red, 8, 8);

        if (begunAtEntry)
            begin_skin_preload (language_folder(), entries);
        const auto images = preload_skin_pictures (entries);
        EXPECT_EQ (images.size(), 6);

        // Of the picture named with a part, that part alone is decoded, under its own key.
        const auto wide = folder.program.file ("\\ui\\" + language_folder() + "PANEL\\wide.jpg");
        const auto cachedPart = juce::ImageCache::getFromHashCode (skin::image_cache_key (wide, part));
        EXPECT_EQ (cachedPart.getBounds(), part.withZeroOrigin());
        EXPECT_EQ (skin::skin_image ("PANEL\\wide.jpg", part).getPixelData(), cachedPart.getPixelData());
        EXPECT_TRUE (juce::ImageCache::getFromHashCode (wide.hashCode64()).isNull());

        const std::pair<const char*, bool> expected[] = { { "PANEL\\a.png", true },      { "PANEL\\b.png", true },
                                                          { "PANEL\\bk.jpg", true },     { "mode\\game\\d.png", true },
                                                          { "eq\\Radio\\1.png", true }, { "eq\\Radio\\2.png", false },
                                                          { "PANEL\\other.jpg", false }, { "PANEL\\sub\\c.png", false } };
        for (auto& [name, decoded] : expected)
        {
            const auto file = folder.program.file ("\\ui\\" + language_folder() + name);
            const auto cached = juce::ImageCache::getFromHashCode (file.hashCode64());
            EXPECT_EQ (cached.isValid(), decoded) << name;
            if (decoded)
            {
                EXPECT_TRUE (std::any_of (images.begin(), images.end(), [&] (auto& i) { return i.getPixelData() == cached.getPixelData(); }))
                    << name << " is not among the pictures handed back";
            }
        }
    }
}
