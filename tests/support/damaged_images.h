#pragma once
// Pictures as an unlucky disk or a hostile hand leaves them, made from sound ones: cut short,
// with a broken checksum, or with a header that claims another size.
#include <juce_core/juce_core.h>

namespace damaged_images
{
    // The first n bytes.
    juce::MemoryBlock first_bytes (const juce::MemoryBlock& block, size_t n);

    // One byte of a PNG's picture data changed: the chunk's CRC no longer matches.
    juce::MemoryBlock png_with_bad_crc (juce::MemoryBlock png);

    // A PNG whose header claims another size, with a CRC that matches the claim.
    juce::MemoryBlock png_claiming (juce::MemoryBlock png, juce::uint32 width, juce::uint32 height);

    // A PNG with a text chunk after its header that claims `length` bytes it does not have.
    juce::MemoryBlock png_with_text_claiming (const juce::MemoryBlock& png, juce::uint32 length);

    // A JPEG whose frame header claims another size.
    juce::MemoryBlock jpeg_claiming (juce::MemoryBlock jpeg, int width, int height);
}
