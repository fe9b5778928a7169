#include "soundpad/hot_key_file.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "core/safe_xml.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

namespace hot_key_file
{
namespace
{
    const char* const header = "<?xml version=\"1.0\" encoding=\"UTF - 8\"?><hotkey>";

    // JUCE's base-64 decoding table, indexed by character - '+'; characters outside it are skipped.
    constexpr int firstTableCharacter = '+';
    constexpr signed char decodingTable[] =
    {
        63, 0, 0, 0, 0, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 0, 0, 0, 0, 0, 0, 0,
        1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
        0, 0, 0, 0, 0, 0, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52
    };
    constexpr int tableSize = (int) sizeof (decodingTable);

    int table_index (juce::juce_wchar c)
    {
        auto index = (juce::int64) c - firstTableCharacter;
        return index >= 0 && index < tableSize ? (int) index : -1;
    }

    // Six bits, least significant first, into a bit string that starts at bit 0 of bytes[0].
    void put_bits (std::vector<juce::uint8>& bytes, size_t bitPosition, int value)
    {
        for (int b = 0; b < 6; ++b, ++bitPosition)
        {
            auto byte = bitPosition >> 3;
            if (byte >= bytes.size())
                return;
            auto mask = (juce::uint8) (1u << (bitPosition & 7));
            if ((value >> b) & 1)
                bytes[byte] |= mask;
            else
                bytes[byte] &= (juce::uint8) ~mask;
        }
    }

    constexpr juce::juce_wchar replacement = 0xfffd;

    juce::String from_code_points (std::vector<juce::juce_wchar>& codePoints)
    {
        codePoints.push_back (0);
        return juce::String (juce::CharPointer_UTF32 (codePoints.data()));
    }

    // UTF-8 read strictly: a malformed sequence (a stray continuation byte, a cut or overlong
    // sequence, a surrogate, a code past U+10FFFF) gives U+FFFD for its first byte; a zero
    // byte ends the text. JUCE's own conversion trusts its input, and some malformed
    // sequences make it write past the end of the string it allocates.
    juce::String text_from_utf8 (const juce::uint8* bytes, size_t size)
    {
        std::vector<juce::juce_wchar> codePoints;
        codePoints.reserve (size);
        for (size_t i = 0; i < size && bytes[i] != 0;)
        {
            const auto lead = bytes[i];
            size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
            juce::uint32 c = length == 1 ? lead : length == 2 ? (lead & 0x1fu) : length == 3 ? (lead & 0x0fu) : (lead & 0x07u);

            bool valid = length != 0 && i + length <= size;
            for (size_t k = 1; valid && k < length; ++k)
            {
                valid = (bytes[i + k] & 0xc0) == 0x80;
                c = (c << 6) | (bytes[i + k] & 0x3fu);
            }
            static const juce::uint32 smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
            valid = valid && c >= smallest[length] && c <= 0x10ffff && ! (c >= 0xd800 && c <= 0xdfff);

            codePoints.push_back (valid ? (juce::juce_wchar) c : replacement);
            i += valid ? length : 1;
        }
        return from_code_points (codePoints);
    }

    // UTF-16 after its byte-order mark, strictly: a lone surrogate gives U+FFFD.
    juce::String text_from_utf16 (const juce::uint8* bytes, size_t size, bool bigEndian)
    {
        auto unit = [&] (size_t i) { return (juce::uint32) (bigEndian ? (bytes[i] << 8) | bytes[i + 1]
                                                                      : (bytes[i + 1] << 8) | bytes[i]); };
        std::vector<juce::juce_wchar> codePoints;
        for (size_t i = 0; i + 1 < size;)
        {
            auto u = unit (i);
            i += 2;
            if (u == 0)
                break;
            if (u >= 0xd800 && u <= 0xdbff && i + 1 < size && unit (i) >= 0xdc00 && unit (i) <= 0xdfff)
            {
                codePoints.push_back ((juce::juce_wchar) (0x10000 + ((u - 0xd800) << 10) + (unit (i) - 0xdc00)));
                i += 2;
            }
            else
                codePoints.push_back (u >= 0xd800 && u <= 0xdfff ? replacement : (juce::juce_wchar) u);
        }
        return from_code_points (codePoints);
    }

    // JUCE reads "&#...;" as any characters at all, digit or not (up to 12, or up to 8 hex
    // digits), and appends whatever number comes out as a character: one past U+10FFFF, a
    // surrogate or zero makes a string that JUCE itself (and any reader) runs past the end of.
    // The program's XML check leaves such references to the reader; this file refuses them.
    bool has_impossible_character_reference (const juce::String& text)
    {
        for (auto at = text.indexOf ("&#"); at >= 0; at = text.indexOf (at + 2, "&#"))
        {
            auto p = text.getCharPointer() + (at + 2);
            juce::int64 code = 0;
            if (*p == 'x' || *p == 'X')
            {
                ++p;
                for (int digits = 0; *p != ';' && digits < 8; ++digits, ++p)
                {
                    auto value = juce::CharacterFunctions::getHexDigitValue (*p);
                    if (value < 0)
                        break;
                    code = (code << 4) | value;
                }
            }
            else if (*p >= '0' && *p <= '9')
            {
                for (int chars = 0; *p != 0 && *p != ';' && chars < 12; ++chars, ++p)
                    code = code * 10 + ((juce::int64) *p - '0');
            }
            else
                continue;   // not a character reference: JUCE keeps the '&'

            if (code <= 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
                return true;
        }
        return false;
    }
}

juce::File path()
{
    return platform::program_file (english_ui == 1 ? "\\setting\\hotkey_en.xml" : "\\setting\\hotkey_cn.xml");
}

juce::String encode_name (const juce::String& name)
{
    return juce::MemoryBlock (name.toRawUTF8(), name.getNumBytesAsUTF8()).toBase64Encoding();
}

juce::String decode_name (const juce::String& value)
{
    auto dot = value.indexOfChar ('.');
    if (dot < 0)
        return {};

    auto digits = value.substring (dot + 1);
    size_t usable = 0;
    for (auto p = digits.getCharPointer(); ! p.isEmpty(); ++p)
        if (table_index (*p) >= 0)
            ++usable;

    auto stated = (juce::int64) parse_code (value.substring (0, dot));
    auto count = (size_t) juce::jlimit<juce::int64> (0, (juce::int64) ((usable * 6 + 7) / 8), stated);

    std::vector<juce::uint8> bytes (count, 0);
    size_t bit = 0;
    for (auto p = digits.getCharPointer(); ! p.isEmpty() && bit < count * 8; ++p)
        if (auto index = table_index (*p); index >= 0)
        {
            put_bits (bytes, bit, decodingTable[index]);
            bit += 6;
        }

    return text_from_utf8 (bytes.data(), bytes.size());
}

juce::String text_of (const HotKeyMap& map)
{
    juce::String text (header);
    for (auto& [code, name] : map.entries())
        text << "<item" << " file=" << "\"" << encode_name (name) << "\" " << " key=" << "\"" << juce::String (code) << "\"" << " />";
    text << "</hotkey>";
    return text;
}

void read_text (const juce::String& text, HotKeyMap& map)
{
    if (has_impossible_character_reference (text))
        return;

    auto root = parse_xml_safely (text);
    if (root == nullptr)
        return;

    // The values read through the strict decoder again, should JUCE have made a string that is
    // not UTF-8 after all.
    auto value = [] (const juce::XmlElement& item, int index)
    {
        auto* raw = item.getAttributeValue (index).toRawUTF8();
        return text_from_utf8 (reinterpret_cast<const juce::uint8*> (raw), std::strlen (raw));
    };
    for (auto* item : root->getChildIterator())
        map.set (parse_code (value (*item, 1)), decode_name (value (*item, 0)));
}

juce::String text_of_bytes (const void* data, size_t size)
{
    auto* bytes = static_cast<const juce::uint8*> (data);
    if (size >= 2 && bytes[0] == 0xff && bytes[1] == 0xfe)
        return text_from_utf16 (bytes + 2, size - 2, false);
    if (size >= 2 && bytes[0] == 0xfe && bytes[1] == 0xff)
        return text_from_utf16 (bytes + 2, size - 2, true);
    if (size >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf)
    {
        bytes += 3;
        size -= 3;
    }

    // UTF-8 up to the first zero byte, taken only when the program's XML check finds it valid
    // (JUCE's own conversion trusts its input, and some malformed sequences make it write past
    // the end of the string it allocates).
    std::vector<char> terminated (bytes, bytes + size);
    terminated.push_back (0);
    juce::String::CharPointerType utf8 (terminated.data());
    if (! xml_safe_for_juce (utf8))
        return {};
    return juce::String (utf8);
}

void load (const juce::File& file, HotKeyMap& map)
{
    juce::MemoryBlock bytes;
    if (platform::read_regular_file (file, platform::maxSettingsFileBytes, bytes) == platform::FileKind::regular)
        read_text (text_of_bytes (bytes.getData(), bytes.getSize()), map);
}

bool save (const juce::File& file, const HotKeyMap& map)
{
    file.getParentDirectory().createDirectory();
    return platform::replace_file_safely (file, text_of (map));
}

int parse_code (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    juce::int64 value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = juce::jmin (value * 10 + (*p - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);

    value = negative ? -value : value;
    return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}
}
