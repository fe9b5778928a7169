#include "soundpad/hot_key_file.h"
#include "core/app_state.h"
#include "core/process_globals.h"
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

    // Text JUCE's XML parser must not see, though the panel's own files never hold it:
    // - a document type declaration: JUCE expands the entities it defines recursively and
    //   without a bound (an entity that names itself overflows the stack);
    // - a processing instruction other than the leading XML declaration: one followed by text
    //   inside an element sends JUCE's parser round the same place for ever.
    bool is_beyond_the_parser (const juce::String& text)
    {
        if (text.contains ("<!DOCTYPE"))
            return true;
        auto body = text.trimStart();
        if (body.startsWith ("<?xml"))
            body = body.fromFirstOccurrenceOf ("?>", false, false);
        return body.contains ("<?");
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

    // A zero byte ends the text, as it does in a JUCE string.
    auto end = std::find (bytes.begin(), bytes.end(), (juce::uint8) 0);
    bytes.erase (end, bytes.end());
    bytes.push_back (0);
    return juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes.data()));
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
    if (is_beyond_the_parser (text))
        return;

    juce::XmlDocument document (text);
    auto root = document.getDocumentElement();
    if (root == nullptr)
        return;

    for (auto* item : root->getChildIterator())
        map.set (parse_code (item->getAttributeValue (1)), decode_name (item->getAttributeValue (0)));
}

void load (const juce::File& file, HotKeyMap& map)
{
    if (file.existsAsFile())
        read_text (file.loadFileAsString(), map);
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
