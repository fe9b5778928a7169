#include "platform/ini_text.h"
#include "platform/codepage.h"

namespace platform
{
namespace
{
    bool isSectionLine (const juce::String& line, juce::String* nameOut = nullptr)
    {
        auto t = line.trimStart();
        if (! t.startsWithChar ('['))
            return false;

        if (nameOut != nullptr)
        {
            auto close = t.indexOfChar (']');
            *nameOut = (close < 0 ? t.substring (1) : t.substring (1, close)).trim();
        }
        return true;
    }

    juce::String keyOf (const juce::String& line)
    {
        auto eq = line.indexOfChar ('=');
        return (eq < 0 ? line : line.substring (0, eq)).trim();
    }
}

IniText::IniText (const juce::String& text)
{
    // addLines ends with the text after the last line break, an empty entry when the text
    // ends with one: that entry is no line of the file (toString ends every line with a
    // break), or the file would grow by a line at every write.
    lines.addLines (text);
    if (text.endsWithChar ('\n') || text.endsWithChar ('\r'))
        lines.remove (lines.size() - 1);
}

int IniText::findSectionLine (const juce::String& section) const
{
    juce::String name;
    for (int i = 0; i < lines.size(); ++i)
        if (isSectionLine (lines[i], &name) && name.equalsIgnoreCase (section.trim()))
            return i;
    return -1;
}

int IniText::sectionEnd (int sectionLine) const
{
    for (int i = sectionLine + 1; i < lines.size(); ++i)
        if (isSectionLine (lines[i]))
            return i;
    return lines.size();
}

int IniText::findKeyLine (int sectionLine, const juce::String& key) const
{
    auto wanted = key.trim();
    auto end = sectionEnd (sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
    {
        auto& line = lines[i];
        if (line.trimStart().startsWithChar (';'))
            continue;
        if (line.containsChar ('=') && keyOf (line).equalsIgnoreCase (wanted))
            return i;
    }
    return -1;
}

std::optional<juce::String> IniText::find (const juce::String& section, const juce::String& key) const
{
    auto s = findSectionLine (section);
    if (s < 0)
        return std::nullopt;

    auto k = findKeyLine (s, key);
    if (k < 0)
        return std::nullopt;

    auto& line = lines[k];
    auto value = line.substring (line.indexOfChar ('=') + 1).trim();

    // A value in matching quotes is given without them.
    if (value.length() > 1)
    {
        auto first = value[0], last = value[value.length() - 1];
        if ((first == '"' || first == '\'') && first == last)
            value = value.substring (1, value.length() - 1);
    }
    return value;
}

void IniText::set (const juce::String& section, const juce::String& key, const juce::String& value)
{
    auto entry = key.trim() + "=" + value;
    auto s = findSectionLine (section);

    if (s < 0)
    {
        if (! lines.isEmpty() && lines[lines.size() - 1].isNotEmpty())
            lines.add ({});
        lines.add ("[" + section.trim() + "]");
        lines.add (entry);
        return;
    }

    auto k = findKeyLine (s, key);
    if (k >= 0)
    {
        lines.set (k, entry);
        return;
    }

    // New key: after the section's last non-blank line.
    auto insertAt = sectionEnd (s);
    while (insertAt > s + 1 && lines[insertAt - 1].trim().isEmpty())
        --insertAt;
    lines.insert (insertAt, entry);
}

juce::String IniText::toString() const
{
    if (lines.isEmpty())
        return {};
    return lines.joinIntoString ("\r\n") + "\r\n";
}

int IniText::parseInt (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;

    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = (*p++ == '-');

    const uint32_t base = 10;

    uint32_t result = 0;
    for (;; ++p)
    {
        auto c = *p;
        if (c < '0' || c > '9')
            break;
        result = result * base + (uint32_t) (c - '0');   // wraps like the 32-bit original
    }

    if (negative)
        result = 0u - result;
    return (int) result;
}

namespace
{
    // UTF-16 little-endian units to text. Half of a surrogate pair on its own (a file cut in
    // the middle of a character, or simply broken) becomes U+FFFD; the text ends at a NUL,
    // as the profile functions' strings do.
    juce::String fromUtf16le (const unsigned char* data, size_t size)
    {
        std::vector<juce::juce_wchar> chars;
        chars.reserve (size / 2 + 1);
        auto unitAt = [&] (size_t i) { return (juce::juce_wchar) (data[i] | (data[i + 1] << 8)); };

        for (size_t i = 0; i + 1 < size; i += 2)
        {
            auto c = unitAt (i);
            if (c == 0)
                break;
            if (c >= 0xd800 && c <= 0xdbff && i + 3 < size)
            {
                auto low = unitAt (i + 2);
                if (low >= 0xdc00 && low <= 0xdfff)
                {
                    chars.push_back (0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00));
                    i += 2;
                    continue;
                }
            }
            chars.push_back (c >= 0xd800 && c <= 0xdfff ? (juce::juce_wchar) 0xfffd : c);
        }
        chars.push_back (0);
        return juce::String (juce::CharPointer_UTF32 (chars.data()));
    }
}

namespace
{
    // JUCE's strings step over a UTF-8 character by its first byte alone, so a sequence cut
    // short by the end of the text would take them past it. The bytes are decoded here, and
    // each byte that starts no well-formed character (a broken, overlong or surrogate
    // sequence) becomes U+FFFD, as a byte-order mark made of garbage must not turn into one.
    juce::String validUtf8 (const std::string& bytes)
    {
        std::vector<juce::juce_wchar> chars;
        chars.reserve (bytes.size() + 1);
        auto* b = reinterpret_cast<const unsigned char*> (bytes.c_str());
        const size_t n = bytes.size();
        for (size_t i = 0; i < n && b[i] != 0;)
        {
            const auto lead = b[i];
            const int extra = lead < 0x80 ? 0 : lead >= 0xc2 && lead <= 0xdf ? 1 : lead >= 0xe0 && lead <= 0xef ? 2 : lead >= 0xf0 && lead <= 0xf4 ? 3 : -1;
            bool wellFormed = extra >= 0 && i + (size_t) extra < n;
            juce::juce_wchar c = extra <= 0 ? lead : (juce::juce_wchar) (lead & (0x3f >> extra));
            for (int k = 1; wellFormed && k <= extra; ++k)
            {
                wellFormed = (b[i + (size_t) k] & 0xc0) == 0x80;
                c = (c << 6) | (b[i + (size_t) k] & 0x3f);
            }
            const juce::juce_wchar smallest[] = { 0, 0x80, 0x800, 0x10000 };
            wellFormed = wellFormed && c >= smallest[juce::jmax (0, extra)] && c <= 0x10ffff && ! (c >= 0xd800 && c <= 0xdfff);
            chars.push_back (wellFormed ? c : (juce::juce_wchar) 0xfffd);
            i += wellFormed ? (size_t) extra + 1 : 1;
        }
        chars.push_back (0);
        return juce::String (juce::CharPointer_UTF32 (chars.data()));
    }
}

juce::String IniFileEncoding::decode (const juce::MemoryBlock& bytes, Kind& kindOut)
{
    auto* data = static_cast<const unsigned char*> (bytes.getData());
    auto size = bytes.getSize();

    if (size >= 2 && data[0] == 0xff && data[1] == 0xfe)
    {
        kindOut = utf16le;
        return fromUtf16le (data + 2, size - 2);
    }

    if (size >= 3 && data[0] == 0xef && data[1] == 0xbb && data[2] == 0xbf)
    {
        kindOut = utf8Bom;
        return validUtf8 (std::string (reinterpret_cast<const char*> (data + 3), size - 3));
    }

    kindOut = codePage;
    return validUtf8 (ansi_to_utf8 (std::string (reinterpret_cast<const char*> (data), size)).toStdString());
}

juce::MemoryBlock IniFileEncoding::encode (const juce::String& text, Kind kind)
{
    juce::MemoryBlock out;
    if (kind == utf16le)
    {
        const unsigned char bom[] = { 0xff, 0xfe };
        out.append (bom, 2);
        auto utf16 = text.toUTF16();
        out.append (utf16.getAddress(), juce::CharPointer_UTF16::getBytesRequiredFor (text.getCharPointer()));
    }
    else if (kind == utf8Bom)
    {
        const unsigned char bom[] = { 0xef, 0xbb, 0xbf };
        out.append (bom, 3);
        out.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
    else
    {
        auto bytes = utf8_to_ansi (text);
        out.append (bytes.data(), bytes.size());
    }
    return out;
}
}
