#include "support/damaged_images.h"
#include <zlib.h>

namespace damaged_images
{
namespace
{
    void putBigEndian (juce::MemoryBlock& block, size_t at, juce::uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            block[at + (size_t) i] = (char) (value >> (24 - 8 * i));
    }
}

juce::MemoryBlock first_bytes (const juce::MemoryBlock& block, size_t n)
{
    return juce::MemoryBlock (block.getData(), juce::jmin (n, block.getSize()));
}

juce::MemoryBlock png_with_bad_crc (juce::MemoryBlock png)
{
    const auto* bytes = static_cast<const char*> (png.getData());
    for (size_t i = 8; i + 9 < png.getSize(); ++i)
        if (std::memcmp (bytes + i, "IDAT", 4) == 0)
        {
            png[i + 8] = (char) (png[i + 8] ^ 0x55);
            break;
        }
    return png;
}

juce::MemoryBlock png_with_text_claiming (const juce::MemoryBlock& png, juce::uint32 length)
{
    // signature and IHDR chunk (33 bytes), then the chunk's length and name, then the rest
    juce::MemoryBlock result (png.getData(), 33);
    juce::MemoryBlock header (8);
    putBigEndian (header, 0, length);
    std::memcpy (static_cast<char*> (header.getData()) + 4, "tEXt", 4);
    result.append (header.getData(), header.getSize());
    result.append (static_cast<const char*> (png.getData()) + 33, png.getSize() - 33);
    return result;
}

juce::MemoryBlock png_claiming (juce::MemoryBlock png, juce::uint32 width, juce::uint32 height)
{
    // signature (8), IHDR length (4), "IHDR" (4), width, height, five more bytes, CRC
    putBigEndian (png, 16, width);
    putBigEndian (png, 20, height);
    auto* bytes = static_cast<const Bytef*> (png.getData());
    putBigEndian (png, 29, (juce::uint32) crc32 (crc32 (0, nullptr, 0), bytes + 12, 17));
    return png;
}

juce::MemoryBlock jpeg_claiming (juce::MemoryBlock jpeg, int width, int height)
{
    auto* bytes = static_cast<unsigned char*> (jpeg.getData());
    for (size_t i = 2; i + 9 < jpeg.getSize(); ++i)
        if (bytes[i] == 0xff && (bytes[i + 1] == 0xc0 || bytes[i + 1] == 0xc2))   // baseline or progressive frame
        {
            bytes[i + 5] = (unsigned char) (height >> 8);
            bytes[i + 6] = (unsigned char) height;
            bytes[i + 7] = (unsigned char) (width >> 8);
            bytes[i + 8] = (unsigned char) width;
            break;
        }
    return jpeg;
}
}
