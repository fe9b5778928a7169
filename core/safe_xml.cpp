#include "core/safe_xml.h"
#include <limits>

namespace
{
    // Follows XmlDocument's own reading step by step (readNextElement, readChildElements,
    // readQuotedString, readEntity, skipNextWhiteSpace), counting the elements it would be
    // inside. Where XmlDocument runs out of input nothing deeper can follow, so the walk ends.
    class XmlWalk
    {
    public:
        XmlWalk (juce::String::CharPointerType text, int maxDepth, bool outerElementOnly)
            : p (text), limit (maxDepth), outerOnly (outerElementOnly)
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
            skipWhiteSpace();   // the header and whatever XmlDocument skips before the root
            if (! stopped())
                element (1);
            return ! refused;
        }

    private:
        using Char = juce::juce_wchar;

        bool stopped() const { return outOfData || refused; }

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

        void quotedString()
        {
            auto quote = readNextChar();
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
                    ++p;
                    return;
                }
                if (c == '&')
                    entity();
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
                if (*p == 'x' || *p == 'X')
                {
                    ++p;
                    for (int digits = 0; *p != ';'; ++p)
                        if (juce::CharacterFunctions::getHexDigitValue (*p) < 0 || ++digits > 8)
                            break;
                    if (*p == 0)
                        refused = true;   // XmlDocument would step past the end of the text
                    else
                        ++p;
                }
                else if (*p >= '0' && *p <= '9')
                {
                    for (int digits = 0;; ++p)
                    {
                        if (*p == 0)
                            return;
                        if (*p == ';' || ++digits > 12)
                            break;
                    }
                    ++p;
                }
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
        bool outOfData = false, refused = false;
    };
}

bool xml_safe_for_juce (juce::String::CharPointerType text, int maxDepth, bool outerElementOnly)
{
    return XmlWalk (text, maxDepth, outerElementOnly).safe();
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
