#include "core/safe_xml.h"
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
    // Follows XmlDocument's own reading step by step (readNextElement, readChildElements,
    // readQuotedString, readEntity, skipNextWhiteSpace), counting the elements it would be
    // inside. Where XmlDocument runs out of input nothing deeper can follow, so the walk ends.
    class XmlWalk
    {
    public:
        XmlWalk (juce::String::CharPointerType text, int maxDepth, bool outerElementOnly, XmlCharacters characters)
            : p (text), limit (maxDepth), outerOnly (outerElementOnly), xmlCharactersOnly (characters == XmlCharacters::xmlOnly)
        {
        }

        bool safe()
        {
            if (p.isEmpty())
                return true;
            // XmlDocument steps over a character by its first byte alone: a sequence cut short
            // by the end would take it past the terminating NUL.
            if (! juce::CharPointer_UTF8::isValidString (p.getAddress(), std::numeric_limits<int>::max()))
                return false;
            if (juce::CharPointer_UTF8 (p).indexOf (juce::CharPointer_ASCII ("<!DOCTYPE")) >= 0)
                return false;
            if (xmlCharactersOnly && ! holdsOnlyXmlCharacters (p))
                return false;
            skipWhiteSpace();   // the header and whatever XmlDocument skips before the root
            if (! stopped())
                element (1);
            return ! refused;
        }

    private:
        using Char = juce::juce_wchar;

        bool stopped() const { return outOfData || refused; }

        // The characters XML allows in a document: tab, line feed, carriage return and
        // everything from U+0020 up but the surrogates, U+FFFE and U+FFFF.
        static bool isXmlCharacter (std::int64_t c)
        {
            return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
        }

        static bool holdsOnlyXmlCharacters (juce::String::CharPointerType t)
        {
            for (auto c = t.getAndAdvance(); c != 0; c = t.getAndAdvance())
                if (! isXmlCharacter (c))
                    return false;
            return true;
        }

        // XmlDocument's own rule: ASCII letters, digits and "_-:.", nothing from 128 to 159,
        // letters and digits beyond.
        static bool isIdentifierChar (Char c)
        {
            if (c >= 128 && c < 160)
                return false;
            return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';
        }

        juce::String::CharPointerType endOfToken (juce::String::CharPointerType t) const
        {
            while (isIdentifierChar (*t))
                ++t;
            return t;
        }

        Char readNextChar()
        {
            auto c = p.getAndAdvance();
            if (c == 0)
            {
                outOfData = true;
                --p;
            }
            return c;
        }

        void skipWhiteSpace()
        {
            for (;;)
            {
                p.incrementToEndOfWhitespace();
                if (p.isEmpty())
                {
                    outOfData = true;
                    return;
                }
                if (*p == '<' && p[1] == '!' && p[2] == '-' && p[3] == '-')
                {
                    p += 4;
                    if (! skipPast ("-->"))
                        return;
                    continue;
                }
                if (*p == '<' && p[1] == '?')
                {
                    p += 2;
                    if (! skipPast ("?>"))
                        return;
                    continue;
                }
                return;
            }
        }

        bool skipPast (const char* end)
        {
            auto at = p.indexOf (juce::CharPointer_ASCII (end));
            if (at < 0)
            {
                outOfData = true;
                return false;
            }
            p += at + (int) strlen (end);
            return true;
        }

        // readNextElement: false where it gives no element.
        bool element (int depth)
        {
            if (depth > limit)
            {
                refused = true;
                return false;
            }
            skipWhiteSpace();
            if (stopped() || *p != '<')
                return false;

            ++p;
            auto end = endOfToken (p);
            if (end == p)
            {
                skipWhiteSpace();
                end = endOfToken (p);
                if (end == p)
                    return false;
            }
            p = end;

            for (;;)
            {
                skipWhiteSpace();
                auto c = *p;
                if (c == '/' && p[1] == '>')
                {
                    p += 2;
                    return true;
                }
                if (c == '>')
                {
                    ++p;
                    if (! outerOnly)
                        children (depth + 1);
                    return true;
                }
                if (! isIdentifierChar (c))
                    return true;

                p = endOfToken (p);
                skipWhiteSpace();
                if (readNextChar() != '=')
                    return true;
                skipWhiteSpace();
                if (*p != '"' && *p != '\'')
                    return true;
                quotedString();
                if (stopped())
                    return true;
            }
        }

        // readChildElements: the children of an element at depth - 1.
        void children (int depth)
        {
            while (! stopped())
            {
                auto beforeWhiteSpace = p;
                skipWhiteSpace();
                if (stopped())
                    return;

                if (*p == '<')
                {
                    if (p[1] == '/')
                    {
                        auto close = p.indexOf ((Char) '>');
                        if (close >= 0)
                            p += close + 1;
                        return;
                    }
                    if (p[1] == '!' && juce::CharacterFunctions::compareUpTo (p + 2, juce::CharPointer_ASCII ("[CDATA["), 7) == 0)
                    {
                        p += 9;
                        skipPast ("]]>");
                    }
                    else if (! element (depth))
                    {
                        return;
                    }
                }
                else
                {
                    p = beforeWhiteSpace;
                    text();
                    // Character data that starts with a processing instruction: XmlDocument
                    // skips it as white space, then reads it as text of no length, and again,
                    // for ever.
                    if (p == beforeWhiteSpace)
                        refused = true;
                }
            }
        }

        // The character data up to the next element.
        void text()
        {
            for (;;)
            {
                auto c = *p;
                if (c == '<')
                {
                    if (p[1] == '!' && p[2] == '-' && p[3] == '-')
                    {
                        p += 4;
                        if (! skipPast ("-->"))
                            return;
                        continue;
                    }
                    return;
                }
                if (c == 0)
                {
                    outOfData = true;
                    return;
                }
                if (c == '&')
                {
                    entity();
                    if (refused)
                        return;
                    continue;
                }
                while (*p != '<' && *p != '&' && *p != 0)
                    ++p;
            }
        }

        // XmlDocument builds an attribute's value by appending each reference and each run
        // between two of them to a String that grows to the exact size every time: the
        // copying grows with the references times the value's length. Past this many bytes
        // copied (a fraction of a second) a value would hold the program for minutes.
        static constexpr std::uint64_t maxQuotedStringCopying = std::uint64_t (1) << 31;

        void quotedString()
        {
            auto quote = readNextChar();
            const auto begin = p.getAddress();
            std::uint64_t references = 0;
            while (! stopped())
            {
                auto c = *p;
                if (c == 0)
                {
                    outOfData = true;
                    return;
                }
                if (c == quote)
                {
                    refused = references * (std::uint64_t) (p.getAddress() - begin) > maxQuotedStringCopying;
                    ++p;
                    return;
                }
                if (c == '&')
                {
                    ++references;
                    entity();
                }
                else
                    ++p;
            }
        }

        // readEntity, from the '&'.
        void entity()
        {
            ++p;
            for (auto* named : { "amp;", "quot;", "apos;", "lt;", "gt;" })
            {
                auto length = (int) strlen (named);
                if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (named), length) == 0)
                {
                    p += length;
                    return;
                }
            }

            if (*p == '#')
            {
                ++p;
                // The character's number as XmlDocument computes it, and whether it read a
                // well-formed reference ("&#x" hex digits ';' or "&#" decimal digits ';').
                std::int64_t value = 0;
                bool wellFormed = true;
                if (*p == 'x' || *p == 'X')
                {
                    ++p;
                    int digits = 0;
                    for (; *p != ';'; ++p)
                    {
                        const auto digit = juce::CharacterFunctions::getHexDigitValue (*p);
                        if (digit < 0 || ++digits > 8)
                            break;
                        value = (value << 4) | digit;
                    }
                    wellFormed = *p == ';' && digits > 0;
                    if (*p == 0)
                    {
                        refused = true;   // XmlDocument would step past the end of the text
                        return;
                    }
                    ++p;
                }
                else if (*p >= '0' && *p <= '9')
                {
                    // XmlDocument adds up to twelve characters, digits or not, in an int:
                    // a number beyond its range is undefined behaviour there.
                    for (int digits = 0;; ++p)
                    {
                        if (*p == 0)
                            return;
                        if (*p == ';' || ++digits > 12)
                            break;
                        wellFormed = wellFormed && *p >= '0' && *p <= '9';
                        value = value * 10 + ((int) *p - '0');
                        if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
                        {
                            refused = true;
                            return;
                        }
                    }
                    wellFormed = wellFormed && *p == ';';
                    ++p;
                }
                else
                {
                    wellFormed = false;
                }
                if (xmlCharactersOnly && (! wellFormed || ! isXmlCharacter (value)))
                    refused = true;
                return;
            }

            auto semicolon = p.indexOf ((Char) ';');
            if (semicolon < 0)
            {
                outOfData = true;
                return;
            }
            if (*p == '<')
            {
                refused = true;   // the name itself would be parsed as elements
                return;
            }
            p += semicolon + 1;
        }

        juce::String::CharPointerType p;
        const int limit;
        const bool outerOnly;
        const bool xmlCharactersOnly;
        bool outOfData = false, refused = false;
    };
}

bool xml_safe_for_juce (juce::String::CharPointerType text, int maxDepth, bool outerElementOnly, XmlCharacters characters)
{
    return XmlWalk (text, maxDepth, outerElementOnly, characters).safe();
}

bool xml_safe_for_juce (const juce::String& text, int maxDepth)
{
    return xml_safe_for_juce (text.getCharPointer(), maxDepth);
}

std::unique_ptr<juce::XmlElement> parse_xml_safely (const juce::String& text)
{
    if (! xml_safe_for_juce (text))
        return {};
    return juce::parseXML (text);
}

bool is_well_formed_utf8 (const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*> (data);
    const auto* end = p + size;
    while (p < end)
    {
        const unsigned c = *p++;
        if (c == 0)
            return false;
        if (c < 0x80)
            continue;
        int extra;
        unsigned value;
        if (c >= 0xc2 && c <= 0xdf)
        {
            extra = 1;
            value = c & 0x1f;
        }
        else if (c >= 0xe0 && c <= 0xef)
        {
            extra = 2;
            value = c & 0x0f;
        }
        else if (c >= 0xf0 && c <= 0xf4)
        {
            extra = 3;
            value = c & 0x07;
        }
        else
        {
            return false;
        }
        if (end - p < extra)
            return false;
        for (int i = 0; i < extra; ++i, ++p)
        {
            if ((*p & 0xc0) != 0x80)
                return false;
            value = (value << 6) | (*p & 0x3fu);
        }
        if ((extra == 2 && (value < 0x800 || (value >= 0xd800 && value <= 0xdfff))) || (extra == 3 && (value < 0x10000 || value > 0x10ffff)))
            return false;
    }
    return true;
}

std::unique_ptr<juce::XmlElement> parse_xml_bytes_safely (const void* utf8, size_t size)
{
    if (utf8 == nullptr || size == 0 || size > (size_t) std::numeric_limits<int>::max())
        return {};
    const auto* bytes = static_cast<const char*> (utf8);
    if (size >= 3 && std::memcmp (bytes, "\xef\xbb\xbf", 3) == 0)
    {
        bytes += 3;   // a UTF-8 byte-order mark says nothing the parser needs
        size -= 3;
    }
    // The string class steps over a lead byte's continuation bytes without looking: only
    // whole, well-formed sequences may reach it.
    if (! is_well_formed_utf8 (bytes, size))
        return {};
    const auto text = juce::String::fromUTF8 (bytes, (int) size);
    if (! xml_safe_for_juce (text.getCharPointer(), maxXmlDepth, false, XmlCharacters::xmlOnly))
        return {};
    return juce::parseXML (text);
}
