#pragma once
#include <juce_core/juce_core.h>
#include <optional>

// How the values of an effect document (.filtergraph) are read. Documents come from
// anywhere (a shared preset, a damaged disk), so every value is read in a form that cannot
// make the panel allocate without bound, collide node ids or reach an undefined conversion.
namespace effect_document
{
    // A document file's bytes as the text the XML parser may see: UTF-8 (a byte-order mark
    // is skipped) without NUL characters, and no "<?" or "<!" after the leading XML
    // declaration (documents hold no processing instructions, comments or DTDs). Nothing
    // for anything else: JUCE's parser can run on forever over broken UTF-8 and over
    // processing instructions inside elements.
    std::optional<juce::String> documentText (const juce::MemoryBlock& bytes);

    // A "STATE" text in JUCE's memory-block form ("<byte count>.<6-bit characters>"),
    // decoded. Nothing when the count is not a plain non-negative decimal integer or is
    // larger than the characters after the "." can hold; the node then keeps its default
    // state.
    std::optional<juce::MemoryBlock> decodeState (const juce::String& text);

    // An integer attribute as JUCE reads one (blanks, a sign, leading digits; anything
    // else 0) but saturating at the limits instead of wrapping.
    juce::int64 readInteger64 (const juce::String& text);
    int readInteger (const juce::String& text);

    // A position fraction ("x", "y"): a decimal number, 0 when missing or not finite.
    double readFraction (const juce::String& text);

    // Node ids a document may choose: 1 to 0x7FFFFFFF. 0 is "no node", and the graph
    // counts on from the highest id, so ids beyond would soon wrap into it.
    constexpr juce::int64 largestDocumentNodeId = 0x7FFFFFFF;
    inline bool isDocumentNodeId (juce::int64 uid) { return uid >= 1 && uid <= largestDocumentNodeId; }

    // A double turned into an int, clamped to int's range (non-finite gives 0).
    int saturatingInt (double value);

    // A position fraction times a size in pixels, rounded; non-finite gives 0, and the
    // result stays within a million pixels either way, so component arithmetic on it
    // cannot overflow.
    int pixelFromFraction (double fraction, int size);
}
