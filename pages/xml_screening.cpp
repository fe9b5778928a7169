#include "pages/xml_screening.h"
#include <cstring>
#include <string>
#include <vector>

namespace
{
    class Screen
    {
    public:
        Screen (const char* text, size_t size) : p (text), end (text + size) {}

        bool document (int maxDepth)
        {
            if (! misc (true))
                return false;
            if (! element (maxDepth))
                return false;
            return misc (false) && p == end;
        }

    private:
        static bool isSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
        static bool isNameStart (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
        static bool isNameChar (char c) { return isNameStart (c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

        bool startsWith (const char* s) const
        {
            const auto n = std::strlen (s);
            return (size_t) (end - p) >= n && std::memcmp (p, s, n) == 0;
        }

        bool skipSpace()
        {
            const auto* start = p;
            while (p < end && isSpace (*p))
                ++p;
            return p != start;
        }

        // At `opening`: moves past it and past the next `closing`. False when it is not there
        // (p unchanged) or never closed.
        bool skipSection (const char* opening, const char* closing, bool& closed)
        {
            if (! startsWith (opening))
                return false;
            p += std::strlen (opening);
            closed = skipPast (closing);
            return true;
        }

        // Moves past the next `terminator`; false when there is none.
        bool skipPast (const char* terminator)
        {
            const auto n = std::strlen (terminator);
            for (; (size_t) (end - p) >= n; ++p)
                if (std::memcmp (p, terminator, n) == 0)
                {
                    p += n;
                    return true;
                }
            return false;
        }

        bool name (std::string& out)
        {
            if (p == end || ! isNameStart (*p))
                return false;
            const auto* start = p;
            while (p < end && isNameChar (*p))
                ++p;
            out.assign (start, p);
            return true;
        }

        // White space, comments and processing instructions around the root element.
        bool misc (bool beforeRoot)
        {
            for (;;)
            {
                skipSpace();
                bool closed = false;
                if (skipSection ("<!--", "-->", closed) || skipSection ("<?", "?>", closed))
                {
                    if (! closed)
                        return false;
                    continue;
                }
                // Before the root only the root may follow; after it, nothing.
                return beforeRoot ? (p < end && *p == '<' && p + 1 < end && isNameStart (p[1])) : p == end;
            }
        }

        // &amp; &lt; &gt; &quot; &apos; or a numeric reference to a character XML allows.
        bool reference()
        {
            ++p;   // '&'
            for (auto* named : { "amp;", "lt;", "gt;", "quot;", "apos;" })
                if (startsWith (named))
                {
                    p += std::strlen (named);
                    return true;
                }
            if (p == end || *p != '#')
                return false;
            ++p;
            const bool hex = p < end && (*p == 'x' || *p == 'X');
            if (hex)
                ++p;
            long value = 0;
            int digits = 0;
            for (; p < end && *p != ';'; ++p)
            {
                int d;
                if (*p >= '0' && *p <= '9')
                    d = *p - '0';
                else if (hex && *p >= 'a' && *p <= 'f')
                    d = *p - 'a' + 10;
                else if (hex && *p >= 'A' && *p <= 'F')
                    d = *p - 'A' + 10;
                else
                    return false;
                if (++digits > 7)
                    return false;
                value = value * (hex ? 16 : 10) + d;
            }
            if (p == end || digits == 0)
                return false;
            ++p;   // ';'
            const bool allowed = value == 0x9 || value == 0xa || value == 0xd || (value >= 0x20 && value <= 0xd7ff) || (value >= 0xe000 && value <= 0xfffd) || (value >= 0x10000 && value <= 0x10ffff);
            return allowed;
        }

        // From just after a start tag's name to its end; `empty` when it closed itself.
        bool attributes (bool& empty)
        {
            for (;;)
            {
                const bool spaced = skipSpace();
                if (startsWith ("/>"))
                {
                    p += 2;
                    empty = true;
                    return true;
                }
                if (p < end && *p == '>')
                {
                    ++p;
                    empty = false;
                    return true;
                }
                std::string attribute;
                if (! spaced || ! name (attribute))
                    return false;
                skipSpace();
                if (p == end || *p != '=')
                    return false;
                ++p;
                skipSpace();
                if (p == end || (*p != '"' && *p != '\''))
                    return false;
                const char quote = *p++;
                while (p < end && *p != quote)
                {
                    if (*p == '<')
                        return false;
                    if (*p == '&')
                    {
                        if (! reference())
                            return false;
                    }
                    else
                    {
                        ++p;
                    }
                }
                if (p == end)
                    return false;
                ++p;   // closing quote
            }
        }

        // The root element and everything in it, with an explicit stack of open names.
        bool element (int maxDepth)
        {
            std::vector<std::string> open;
            for (;;)
            {
                if (p == end)
                    return false;
                if (*p == '<')
                {
                    if (startsWith ("</"))
                    {
                        p += 2;
                        std::string closing;
                        if (open.empty() || ! name (closing) || closing != open.back())
                            return false;
                        skipSpace();
                        if (p == end || *p != '>')
                            return false;
                        ++p;
                        open.pop_back();
                    }
                    else if (bool closed = false; skipSection ("<!--", "-->", closed) || skipSection ("<![CDATA[", "]]>", closed))
                    {
                        if (! closed)
                            return false;
                    }
                    else
                    {
                        ++p;
                        std::string tag;
                        bool empty = false;
                        if (! name (tag) || ! attributes (empty))
                            return false;   // a processing instruction or a declaration lands here too
                        if (! empty)
                        {
                            if ((int) open.size() >= maxDepth)
                                return false;
                            open.push_back (std::move (tag));
                        }
                    }
                    if (open.empty())
                        return true;
                }
                else if (*p == '&')
                {
                    if (! reference())
                        return false;
                }
                else
                {
                    if (open.empty())
                        return false;
                    ++p;
                }
            }
        }

        const char* p;
        const char* end;
    };
}

namespace
{
    // Only characters XML allows: no control characters but tab, line feed and carriage
    // return, and neither U+FFFE nor U+FFFF (UTF-8 EF BF BE / EF BF BF).
    bool holdsOnlyXmlCharacters (const char* text, size_t size)
    {
        const auto* p = reinterpret_cast<const unsigned char*> (text);
        for (size_t i = 0; i < size; ++i)
        {
            const auto c = p[i];
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return false;
            if (c == 0xef && i + 2 < size && p[i + 1] == 0xbf && (p[i + 2] == 0xbe || p[i + 2] == 0xbf))
                return false;
        }
        return true;
    }
}

bool is_plain_well_formed_xml (const char* utf8, size_t size, int maxDepth)
{
    return utf8 != nullptr && holdsOnlyXmlCharacters (utf8, size) && Screen (utf8, size).document (maxDepth);
}
