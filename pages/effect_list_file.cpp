#include "pages/effect_list_file.h"
#include "core/app_state.h"
#include "core/safe_xml.h"
#include "core/process_globals.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

juce::String online_suffix (bool english)
{
    return english ? juce::String ("_ONLINE") : juce::String::fromUTF8 ("_在线");
}

juce::String online_suffix()
{
    return online_suffix (english_ui == 1);
}

juce::String import_suffix()
{
    return juce::String::fromUTF8 ("_导入");
}

//==============================================================================
int parse_clamped_int (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');

    // Saturates just past the 32-bit range, so no number of digits can overflow.
    constexpr std::int64_t limit = (std::int64_t) 1 << 32;
    std::int64_t value = 0;
    while (*p >= '0' && *p <= '9')
    {
        value = std::min (limit, value * 10 + (std::int64_t) (p.getAndAdvance() - '0'));
    }

    if (negative)
        value = -value;
    return (int) juce::jlimit<std::int64_t> (INT32_MIN, INT32_MAX, value);
}

//==============================================================================
namespace
{
    // Parameter index (0..66) by name, for each naming.
    const std::unordered_map<std::string, int>& parameterIndex (EffectNames names)
    {
        static const auto build = [] (EffectNames which)
        {
            std::unordered_map<std::string, int> index;
            for (int i = 0; i < effectParameterCount; ++i)
            {
                const auto& p = effect_parameters()[(size_t) i];
                index.emplace (which == EffectNames::local ? "para" + std::to_string (p.number)
                                                           : std::string (p.deviceName),
                               i);
            }
            return index;
        };
        static const auto local = build (EffectNames::local);
        static const auto online = build (EffectNames::online);
        return names == EffectNames::local ? local : online;
    }

    juce::String firstAttributeValue (const juce::XmlElement& e)
    {
        return e.getNumAttributes() > 0 ? e.getAttributeValue (0) : juce::String();
    }
}

juce::String read_effect_entry (const juce::XmlElement* element, EffectRecord& record,
                                EffectNames names, const juce::String& suffix)
{
    if (element == nullptr)
        return {};

    // Text between the items counts as a child, so it makes the count wrong.
    const int children = element->getNumChildElements();
    if (children != effectParameterCount && children != micParameterCount)
        return {};
    if (! element->getTagName().equalsIgnoreCase ("category"))
        return {};

    const auto description = firstAttributeValue (*element);
    const auto& index = parameterIndex (names);
    bool seen[effectParameterCount] = {};

    for (auto* child = element->getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->getNumAttributes() == 0)
            continue;
        const auto found = index.find (child->getAttributeName (0).toStdString());
        if (found == index.end())
            continue;

        const auto& parameter = effect_parameters()[(size_t) found->second];
        const int value = parse_clamped_int (child->getAttributeValue (0));
        if (! parameter.accepts (value))
            return {};
        parameter.write (record, value);
        seen[found->second] = true;
    }

    // Every parameter the count asks for must have been named: the count leaves no room for
    // an unknown or repeated one.
    for (int i = 0; i < children; ++i)
        if (! seen[i])
            return {};
    return description + suffix;
}

juce::String read_local_effect_entry (const juce::XmlElement* element, EffectRecord& record)
{
    return read_effect_entry (element, record, EffectNames::local, import_suffix());
}

juce::String read_online_effect_entry (const juce::XmlElement* element, EffectRecord& record)
{
    return read_effect_entry (element, record, EffectNames::online, online_suffix());
}

//==============================================================================
juce::String escape_xml_attribute (const juce::String& text)
{
    // Byte by byte: every character escaped here is ASCII, and no byte of a multi-byte UTF-8
    // sequence is below 0x80, so the other bytes pass through unchanged.
    juce::MemoryOutputStream out;
    for (auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = (unsigned char) *p;
        switch (c)
        {
            case '&': out << "&amp;"; break;
            case '<': out << "&lt;"; break;
            case '>': out << "&gt;"; break;
            case '"': out << "&quot;"; break;
            default:
                if (c < 0x20)
                    out << "&#" << (int) c << ";";
                else
                    out.writeByte ((char) c);
        }
    }
    return out.toUTF8();
}

namespace
{
    // Appending to a juce::String reallocates to the exact new size each time; a stream grows
    // geometrically, which keeps a 2048-preset file to one pass.
    void writeEntry (juce::MemoryOutputStream& out, const juce::String& name, const EffectRecord& record)
    {
        out << "<category description=\"" << escape_xml_attribute (name) << "\">\r\n";

        const bool withReverb = ! is_reverb_part_empty (record.reverb);
        const bool withEcho = ! is_echo_part_empty (record.echo);
        for (const auto& p : effect_parameters())
        {
            const bool isReverb = p.number > micParameterCount && p.number < firstEchoParameter;
            const bool isEcho = p.number >= firstEchoParameter;
            if ((isReverb && ! withReverb) || (isEcho && ! withEcho))
                continue;
            out << "<item para" << p.number << "=\"" << p.read (record) << "\"/>\r\n";
        }
        out << "</category>\r\n";
    }
}

juce::String effect_entry_to_xml (const juce::String& name, EffectRecord record)
{
    juce::MemoryOutputStream out;
    writeEntry (out, name, record);
    return out.toUTF8();
}

juce::String local_effect_list_text (const EffectList& list)
{
    juce::MemoryOutputStream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        << "<effect_h4max_list>\r\n";
    const int count = juce::jmin (list.size(), maxListEntries);
    for (int i = 0; i < count; ++i)
        writeEntry (out, list.name (i), list.record (i));
    out << "</effect_h4max_list>\r\n";
    return out.toUTF8();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> parse_xml_document (const void* utf8, size_t size)
{
    if (size > maxListDocumentBytes)
        return nullptr;
    return parse_xml_bytes_safely (utf8, size);
}

std::unique_ptr<juce::XmlElement> load_xml_file (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path))
        return nullptr;
    // Only a regular file within the limit is read (a FIFO or a device never is).
    juce::MemoryBlock bytes;
    if (platform::read_regular_file (juce::File (path), maxListDocumentBytes, bytes) != platform::FileKind::regular)
        return nullptr;
    return parse_xml_document (bytes.getData(), bytes.getSize());
}

bool is_effect_list_root (const juce::XmlElement* root)
{
    return root != nullptr && root->getTagName().equalsIgnoreCase ("effect_h4max_list") && root->getNumChildElements() > 0;
}

//==============================================================================
namespace
{
    // Every child of the root through `read`, keeping those `keep` accepts under the name it
    // returns, until the list is full.
    template <typename Read, typename Keep>
    int readEntries (const juce::XmlElement& root, EffectList& into, Read read, Keep keep)
    {
        into.clearNames();
        const int limit = juce::jmin (into.capacity(), maxListEntries);
        for (auto* child = root.getFirstChildElement(); child != nullptr && into.size() < limit;
             child = child->getNextElement())
        {
            auto record = EffectRecord::zeroed();
            juce::String name = read (child, record);
            if (keep (name))
                into.append (name, record);
        }
        return into.size();
    }
}

int read_online_effect_list (const juce::XmlElement& root, EffectList& into, const juce::String& onlineSuffix)
{
    return readEntries (
        root, into,
        [&] (const juce::XmlElement* e, EffectRecord& r)
        { return read_effect_entry (e, r, EffectNames::online, onlineSuffix); },
        [&] (const juce::String& name)
        { return name.contains (onlineSuffix); });
}

int read_local_effect_list (const juce::XmlElement& root, EffectList& into, const juce::String& onlineSuffix)
{
    const auto imported = import_suffix();
    return readEntries (
        root, into,
        [&] (const juce::XmlElement* e, EffectRecord& r)
        {
            auto name = read_effect_entry (e, r, EffectNames::local, imported);
            // Only entries this program wrote from a download of the same language: their
            // descriptions carry that language's online suffix.
            if (! name.contains (imported))
                return juce::String();
            name = name.dropLastCharacters (imported.length());
            return name.contains (onlineSuffix) ? name : juce::String();
        },
        [] (const juce::String& name)
        { return name.isNotEmpty(); });
}

juce::File local_effect_list_file (bool english)
{
    return platform::program_file (english ? "\\setting\\list_new_en.xml" : "\\setting\\list_new_cn.xml");
}

int load_local_effect_list (const juce::File& file, EffectList& list, EffectList& scratch, const juce::String& onlineSuffix)
{
    auto root = load_xml_file (file.getFullPathName());
    if (! is_effect_list_root (root.get()))
        return 0;
    const int kept = read_local_effect_list (*root, scratch, onlineSuffix);
    if (kept > 0)
        list.swapWith (scratch);
    return kept;
}

bool save_local_effect_list (const EffectList& list, const juce::File& file)
{
    if (list.isEmpty())
        return false;
    return platform::replace_file_safely (file, local_effect_list_text (list));
}
