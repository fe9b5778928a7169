#include "effects/effect_document_rules.h"
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace effect_document
{
    namespace
    {
        bool isStateCharacter (juce::juce_wchar c)
        {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+';
        }
    }

    std::optional<juce::String> documentText (const juce::MemoryBlock& bytes)
    {
        auto* data = static_cast<const char*> (bytes.getData());
        auto size = bytes.getSize();

        if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (data))
        {
            data += 3;
            size -= 3;
        }

        if (size > (size_t) std::numeric_limits<int>::max() || (size > 0 && std::memchr (data, 0, size) != nullptr) || ! juce::CharPointer_UTF8::isValidString (data, (int) size))
            return std::nullopt;

        auto text = juce::String::fromUTF8 (data, (int) size);

        auto body = text.trimStart();
        if (body.startsWith ("<?xml"))
        {
            const auto end = body.indexOf ("?>");
            if (end < 0)
                return std::nullopt;
            body = body.substring (end + 2);
        }

        if (body.contains ("<?") || body.contains ("<!"))
            return std::nullopt;

        return text;
    }

    std::optional<juce::MemoryBlock> decodeState (const juce::String& text)
    {
        const auto dot = text.indexOfChar ('.');
        if (dot <= 0)
            return std::nullopt;

        const auto count = text.substring (0, dot);
        if (! count.containsOnly ("0123456789") || count.length() > 18)
            return std::nullopt;

        juce::int64 payloadCharacters = 0;
        for (auto p = text.getCharPointer() + (dot + 1); ! p.isEmpty(); ++p)
            if (isStateCharacter (*p))
                ++payloadCharacters;

        const auto byteCount = count.getLargeIntValue();
        if (byteCount > payloadCharacters * 6 / 8 || byteCount > std::numeric_limits<int>::max())
            return std::nullopt;

        juce::MemoryBlock block;
        if (! block.fromBase64Encoding (text))
            return std::nullopt;
        return block;
    }

    juce::int64 readInteger64 (const juce::String& text)
    {
        auto p = text.getCharPointer();
        while (p.isWhitespace())
            ++p;

        bool negative = false;
        if (*p == '-' || *p == '+')
            negative = (p.getAndAdvance() == '-');

        constexpr auto limit = std::numeric_limits<juce::int64>::max();
        juce::int64 value = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
        {
            const auto digit = (juce::int64) (*p - '0');
            value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
        }
        return negative ? -value : value;
    }

    int readInteger (const juce::String& text)
    {
        return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                                   (juce::int64) std::numeric_limits<int>::max(),
                                   readInteger64 (text));
    }

    double readFraction (const juce::String& text)
    {
        // Not String::getDoubleValue: JUCE's reader overflows a signed int on a long exponent
        // ("1e4444444444"), which is undefined behaviour. from_chars is exact, bounded and
        // independent of the C locale; a value out of range counts as not finite.
        const auto utf8 = text.trimStart().toStdString();
        const char* begin = utf8.data();
        const char* end = begin + utf8.size();
        if (begin != end && *begin == '+')
            ++begin;
        double value = 0.0;
        return std::from_chars (begin, end, value).ec == std::errc() && std::isfinite (value) ? value : 0.0;
    }

    int saturatingInt (double value)
    {
        if (! std::isfinite (value))
            return 0;
        if (value >= (double) std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
        if (value <= (double) std::numeric_limits<int>::min())
            return std::numeric_limits<int>::min();
        return (int) value;
    }

    int pixelFromFraction (double fraction, int size)
    {
        constexpr double limit = 1.0e6;
        const auto pixels = std::round (fraction * size);
        return std::isfinite (pixels) ? (int) juce::jlimit (-limit, limit, pixels) : 0;
    }
}
