// Custom preset records and the two list formats: the entry readers, the writer, the local
// file's save and load, and the document reader's limits.
#include <gtest/gtest.h>
#include "core/app_state.h"
#include "core/process_globals.h"
#include "pages/effect_list_file.h"
#include "support/program_folder.h"
#include <cstring>
#include <map>

namespace
{
    const auto& params = effect_parameters;

    // An entry element's text. Every parameter 1..count gets its minimum unless `values`
    // says otherwise; `names` picks the naming; `extra` goes before the end tag.
    juce::String entryXml (int count, std::map<int, juce::String> values = {}, EffectNames names = EffectNames::local,
                           const juce::String& startTag = "category description=\"Voice\"", const juce::String& extra = {})
    {
        juce::String xml = "<" + startTag + ">";
        for (int n = 1; n <= count; ++n)
        {
            const auto& p = params()[(size_t) n - 1];
            const auto name = names == EffectNames::local ? "para" + juce::String (n) : juce::String (p.deviceName);
            const auto value = values.count (n) ? values[n] : juce::String (p.minimum);
            xml << "<item " << name << "=\"" << value << "\"/>";
        }
        const auto endTag = startTag.upToFirstOccurrenceOf (" ", false, false);
        return xml + extra + "</" + endTag + ">";
    }

    std::unique_ptr<juce::XmlElement> parse (const juce::String& xml)
    {
        return juce::XmlDocument::parse (xml);
    }

    juce::String readLocal (const juce::String& xml, EffectRecord& record)
    {
        record = EffectRecord::zeroed();
        auto e = parse (xml);
        return read_local_effect_entry (e.get(), record);
    }

    // A record with every parameter of 1..count set to value(p).
    template <typename Value>
    EffectRecord recordWith (int count, Value value)
    {
        auto r = EffectRecord::zeroed();
        for (int n = 1; n <= count; ++n)
            params()[(size_t) n - 1].write (r, value (params()[(size_t) n - 1]));
        return r;
    }

    struct ScopedLanguage
    {
        explicit ScopedLanguage (int english) : saved (english_ui) { english_ui = english; }
        ~ScopedLanguage() { english_ui = saved; }
        int saved;
    };

    const juce::String imported = juce::String::fromUTF8 ("_导入");
    const juce::String onlineCn = juce::String::fromUTF8 ("_在线");
}

//==============================================================================
TEST (PresetRecord, TableIsPackedInNumberOrderWithinTheThreeParts)
{
    int expectedOffset = 0;
    for (int i = 0; i < effectParameterCount; ++i)
    {
        const auto& p = params()[(size_t) i];
        EXPECT_EQ (p.number, i + 1);
        EXPECT_EQ (p.offset, expectedOffset) << p.deviceName;
        expectedOffset += p.width();
    }
    EXPECT_EQ (expectedOffset, EffectRecord::size);
    EXPECT_EQ (params()[17].offset, EffectRecord::reverbOffset);
    EXPECT_EQ (params()[46].offset, EffectRecord::echoOffset);
    EXPECT_STREQ (params()[21].deviceName, "rev:revDiffustion");
    EXPECT_EQ (offsetof (EffectRecord, reverb), (size_t) EffectRecord::reverbOffset);
    EXPECT_EQ (offsetof (EffectRecord, echo), (size_t) EffectRecord::echoOffset);

    // A complete preset can never have an empty reverb or echo part.
    auto r = recordWith (67, [] (const EffectParameter& p)
                         { return p.minimum; });
    EXPECT_FALSE (is_reverb_part_empty (r.reverb));
    EXPECT_FALSE (is_echo_part_empty (r.echo));
    auto mic = recordWith (17, [] (const EffectParameter& p)
                           { return p.maximum; });
    EXPECT_TRUE (is_reverb_part_empty (mic.reverb));
    EXPECT_TRUE (is_echo_part_empty (mic.echo));
    mic.data()[97] = 1;
    EXPECT_FALSE (is_echo_part_empty (mic.echo));
    EXPECT_TRUE (is_reverb_part_empty (mic.reverb));
}

TEST (PresetRecord, ClampingIntegerParser)
{
    const std::pair<const char*, int> cases[] = {
        { "0", 0 },
        { "42", 42 },
        { "-42", -42 },
        { "+7", 7 },
        { " \t\r\n 12", 12 },
        { "12x", 12 },
        { "abc", 0 },
        { "", 0 },
        { "-", 0 },
        { "+-3", 0 },
        { " - 3", 0 },
        { "x12", 0 },
        { "2147483647", 2147483647 },
        { "2147483648", 2147483647 },
        { "4294967297", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "-2147483649", -2147483647 - 1 },
        { "-4294967295", -2147483647 - 1 },
        { "99999999999999999999999999999999", 2147483647 },
        { "000000000000000000000000000000127", 127 },
    };
    for (auto& [text, value] : cases)
        EXPECT_EQ (parse_clamped_int (text), value) << "\"" << text << "\"";
}

TEST (PresetRecord, EntryValidityByCountNamesAndRanges)
{
    struct Case
    {
        const char* what;
        juce::String xml;
        bool valid;
    };
    const Case cases[] = {
        { "17 mic items", entryXml (17), true },
        { "67 items", entryXml (67), true },
        { "16 items", entryXml (16), false },
        { "18 items", entryXml (18), false },
        { "66 items", entryXml (66), false },
        { "68 items", entryXml (67, {}, EffectNames::local, "category description=\"Voice\"", "<item para1=\"0\"/>"), false },
        { "no items", entryXml (0), false },
        { "67 with a repeat", entryXml (66, {}, EffectNames::local, "category description=\"Voice\"", "<item para1=\"0\"/>"), false },
        { "67 with an unknown", entryXml (66, {}, EffectNames::local, "category description=\"Voice\"", "<item para68=\"0\"/>"), false },
        { "17 with a reverb item", entryXml (16, {}, EffectNames::local, "category description=\"Voice\"", "<item para18=\"0\"/>"), false },
        { "67 plus text", entryXml (67, {}, EffectNames::local, "category description=\"Voice\"", "stray"), false },
        { "17 with whitespace between", entryXml (17, {}, EffectNames::local, "category description=\"Voice\"", "  \r\n\t "), true },
        { "name with case", entryXml (17).replace ("para3=", "Para3="), false },
        { "tag in capitals", entryXml (17, {}, EffectNames::local, "CATEGORY description=\"Voice\""), true },
        { "tag mixed case", entryXml (17, {}, EffectNames::local, "CateGory description=\"Voice\""), true },
        { "another tag", entryXml (17, {}, EffectNames::local, "categories description=\"Voice\""), false },
        { "online names, local reader", entryXml (67, {}, EffectNames::online), false },
        { "para34 = 3", entryXml (67, { { 34, "3" } }), false },
        { "para33 = 1", entryXml (67, { { 33, "1" } }), false },
        { "para4 = 3", entryXml (17, { { 4, "3" } }), false },
        { "para1 = -127 and para7 = 20000", entryXml (17, { { 1, "-127" }, { 7, "20000" } }), true },
        { "para1 = 128", entryXml (17, { { 1, "128" } }), false },
        { "para2 = abc counts as 0", entryXml (17, { { 2, "abc" } }), true },
        { "para5 = abc counts as 0", entryXml (17, { { 5, "abc" } }), false },
        { "para5 = 12x counts as 12", entryXml (17, { { 5, "12x" } }), true },
        // A wrapping parser would take these as 1 and accept them.
        { "para5 = 4294967297", entryXml (17, { { 5, "4294967297" } }), false },
        { "para3 = 4294967297", entryXml (17, { { 3, "4294967297" } }), false },
        { "para1 = -4294967295", entryXml (17, { { 1, "-4294967295" } }), false },
        { "value with blanks and sign", entryXml (17, { { 2, " \t+55" } }), true },
    };
    for (auto& c : cases)
    {
        EffectRecord r;
        const auto name = readLocal (c.xml, r);
        EXPECT_EQ (name.isNotEmpty(), c.valid) << c.what;
        if (c.valid)
            EXPECT_EQ (name, "Voice" + imported) << c.what;
    }
    EXPECT_EQ (read_local_effect_entry (nullptr, *std::make_unique<EffectRecord>()), juce::String());
}

TEST (PresetRecord, StoredBytesAndSuffixes)
{
    EffectRecord r;
    ASSERT_TRUE (readLocal (entryXml (17, { { 1, "-127" }, { 6, "-150" }, { 5, "12x" }, { 2, "abc" } }), r).isNotEmpty());
    EXPECT_EQ (r.data()[0], 0x81);
    EXPECT_EQ (r.data()[1], 0);
    EXPECT_EQ (r.data()[4], 12);
    EXPECT_EQ (r.data()[5], 0);
    EXPECT_EQ (r.data()[6], 0x6A);
    EXPECT_EQ (r.data()[7], 0xFF);
    EXPECT_TRUE (is_reverb_part_empty (r.reverb));
    EXPECT_TRUE (is_echo_part_empty (r.echo));
    ASSERT_TRUE (readLocal (entryXml (17, { { 1, "127" }, { 7, "20000" } }), r).isNotEmpty());
    EXPECT_EQ (r.data()[0], 0x7F);
    EXPECT_EQ (r.data()[8], 0x20);   // 20000 = 0x4E20, little-endian
    EXPECT_EQ (r.data()[9], 0x4E);

    // The description is the first attribute, whatever it is called; none gives an empty one.
    EXPECT_EQ (readLocal (entryXml (17, {}, EffectNames::local, "category name=\"A\" description=\"B\""), r), "A" + imported);
    EXPECT_EQ (readLocal (entryXml (17, {}, EffectNames::local, "category"), r), imported);

    // The online reader: device names, the language's suffix.
    auto online = parse (entryXml (67, { { 22, "55" } }, EffectNames::online));
    {
        const ScopedLanguage english (1);
        r = EffectRecord::zeroed();
        EXPECT_EQ (read_online_effect_entry (online.get(), r), "Voice_ONLINE");
        EXPECT_EQ (r.data()[30], 55);
    }
    {
        const ScopedLanguage chinese (0);
        r = EffectRecord::zeroed();
        EXPECT_EQ (read_online_effect_entry (online.get(), r), "Voice" + onlineCn);
    }
    auto localNames = parse (entryXml (67));
    EXPECT_EQ (read_online_effect_entry (localNames.get(), r), juce::String());
}

TEST (PresetRecord, EveryParameterRoundTripsAtItsLimits)
{
    for (int n = 1; n <= effectParameterCount; ++n)
    {
        for (bool atMaximum : { false, true })
        {
            // Parameter n at one end of its range, every other at the other end.
            auto record = recordWith (67, [&] (const EffectParameter& p)
                                      {
                const bool high = (p.number == n) == atMaximum;
                return high ? p.maximum : p.minimum; });
            const auto& p = params()[(size_t) n - 1];
            EXPECT_EQ (p.read (record), atMaximum ? p.maximum : p.minimum);

            const auto text = effect_entry_to_xml ("X", record);
            EffectRecord back;
            ASSERT_EQ (readLocal (text, back), "X" + imported) << text;
            EXPECT_TRUE (back == record) << "parameter " << n << (atMaximum ? " at its maximum" : " at its minimum");
        }
    }

    // A microphone-only record is written with 17 items and read back as it was.
    auto mic = recordWith (17, [] (const EffectParameter& p)
                           { return p.maximum; });
    const auto text = effect_entry_to_xml ("M", mic);
    EXPECT_EQ (parse (text)->getNumChildElements(), 17);
    EffectRecord back;
    ASSERT_TRUE (readLocal (text, back).isNotEmpty());
    EXPECT_TRUE (back == mic);
}

TEST (PresetRecord, NamesWithMarkupAndControlCharactersRoundTrip)
{
    const juce::String names[] = {
        "A&B",
        "<tag>",
        "\"quoted\"",
        "tab\there",
        "line\nbreak",
        "cr\rlf\r\n",
        "all & < > \" \t \n '",
        juce::String::fromUTF8 ("混响 & 回声 \"大厅\""),
        "&amp; already escaped",
        "]]>",
    };
    auto record = recordWith (67, [] (const EffectParameter& p)
                              { return p.minimum; });
    for (auto& name : names)
    {
        const auto text = effect_entry_to_xml (name, record);
        EXPECT_EQ (text.indexOf ("\n"), text.indexOf ("\r\n") + 1) << "line breaks in the name are escaped";
        EffectRecord back;
        EXPECT_EQ (readLocal (text, back), name + imported);
    }
    EXPECT_EQ (escape_xml_attribute ("a&<>\"\t\n'z"), "a&amp;&lt;&gt;&quot;&#9;&#10;'z");
}

//==============================================================================
namespace
{
    // The presets of the golden file, as records.
    void addGoldenPresets (EffectList& list)
    {
        const int mic[] = { -127, 100, 1, 4, 1, -150, 20, 0, 6, 12800, 150, 20000, 1, 5, 707, -1, 1000 };
        const int full[] = { 127, 0, 0, 6, 12800, 150, 20000, 1, 4, 1, -150, 20, 0, 5, 300, 0, 440,
                             0, 1, 255, 100, 50, 60, 70, 80, 90, 10, 20, 30, 40, 50, 255, -48, 4, 1,
                             20000, 20, 1000, -150, 12800, 2000, 150, 1, 3000, 0, 700,
                             1, 0, 250, 255, 100, 250, 255, 0, 100, 50, 20000, 20, 500, -75, 100, 5000, 75, 200, 8000, -1, 1 };
        const int reverbOnly[] = { 0, 0, 0, 4, 1, 0, 20, 0, 4, 1, 0, 20, 0, 4, 1, 0, 20,
                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 20, 20, 20, 0, 1, 20, 0, 1, 20, 0, 1 };
        auto make = [] (const int* values, int count)
        {
            return recordWith (count, [values] (const EffectParameter& p)
                               { return values[p.number - 1]; });
        };
        list.append (juce::String::fromUTF8 ("Warm voice_在线"), make (mic, 17));
        list.append ("A&B <x> \"q\"\tT\nN'_ONLINE", make (full, 67));
        list.append (juce::String::fromUTF8 ("Hall_在线"), make (reverbOnly, 46));
    }

    juce::File goldenFile()
    {
        return juce::File (DESKPANEL_TEST_DATA_DIR).getChildFile ("presets/golden_list.xml");
    }

    // A local file of `count` valid presets named "P<i>" + suffix.
    juce::String localFileWith (int count, const juce::String& suffix)
    {
        EffectList list (count);
        auto record = recordWith (67, [] (const EffectParameter& p)
                                  { return p.minimum; });
        for (int i = 0; i < count; ++i)
            list.append ("P" + juce::String (i) + suffix, record);
        juce::MemoryOutputStream text;
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<effect_h4max_list>\r\n";
        for (int i = 0; i < count; ++i)
            text << effect_entry_to_xml (list.name (i), list.record (i));
        text << "</effect_h4max_list>\r\n";
        return text.toUTF8();
    }

    void writeBytes (const juce::File& file, const juce::String& text)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
}

TEST (PresetListFile, SavesTheGoldenFileByteForByte)
{
    ScopedProgramFolder program;
    EffectList list (2048);
    addGoldenPresets (list);
    const auto file = local_effect_list_file (false);
    EXPECT_EQ (file, program.file ("\\setting\\list_new_cn.xml"));
    EXPECT_EQ (local_effect_list_file (true), program.file ("\\setting\\list_new_en.xml"));

    ASSERT_TRUE (save_local_effect_list (list, file));
    juce::MemoryBlock saved, golden;
    file.loadFileAsData (saved);
    goldenFile().loadFileAsData (golden);
    ASSERT_GT (golden.getSize(), 0u) << goldenFile().getFullPathName();
    EXPECT_TRUE (saved == golden) << file.loadFileAsString();

    // Only the temporary file's rename made it: nothing else is left in the folder.
    EXPECT_EQ (program.file ("\\setting").getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (program.file ("\\setting").getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (PresetListFile, LoadKeepsOnlyThisLanguagesDownloads)
{
    ScopedProgramFolder program;
    const auto file = local_effect_list_file (false);
    EffectList list (2048), scratch (2048);

    // The golden file holds one valid preset per language (the third lacks its echo items).
    // With a suffix none of them has, nothing is kept and the list stays as it was.
    ASSERT_TRUE (goldenFile().copyFileTo (file));
    list.append ("keep me", EffectRecord::zeroed());
    EXPECT_EQ (load_local_effect_list (file, list, scratch, "_ELSEWHERE"), 0);
    ASSERT_EQ (list.size(), 1);
    EXPECT_EQ (list.name (0), "keep me");

    EffectList golden (8);
    addGoldenPresets (golden);
    EXPECT_EQ (load_local_effect_list (file, list, scratch, onlineCn), 1);
    ASSERT_EQ (list.size(), 1);
    EXPECT_EQ (list.name (0), golden.name (0));
    EXPECT_TRUE (list.record (0) == golden.record (0));
    EXPECT_EQ (load_local_effect_list (file, list, scratch, "_ONLINE"), 1);
    ASSERT_EQ (list.size(), 1);
    EXPECT_EQ (list.name (0), golden.name (1));
    EXPECT_TRUE (list.record (0) == golden.record (1));

    // The suffix may stand anywhere in the description; hand-written names without it go.
    juce::String text = "<EFFECT_H4MAX_LIST>" + entryXml (17, {}, EffectNames::local, "category description=\"a_ONLINE b\"") + entryXml (17, {}, EffectNames::local, "category description=\"hand written\"") + entryXml (67, {}, EffectNames::local, "CATEGORY description=\"c_ONLINE\"") + "</EFFECT_H4MAX_LIST>";
    writeBytes (file, text);
    EXPECT_EQ (load_local_effect_list (file, list, scratch, "_ONLINE"), 2);
    EXPECT_EQ (list.allNames(), juce::StringArray ("a_ONLINE b", "c_ONLINE"));

    // Foreign or broken files change nothing.
    for (auto* broken : { "", "<effect_h4max_list/>", "<other><category/></other>", "<effect_h4max_list><category",
                          "not xml at all", "<?xml version=\"1.0\"?>" })
    {
        writeBytes (file, broken);
        EXPECT_EQ (load_local_effect_list (file, list, scratch, "_ONLINE"), 0) << broken;
        EXPECT_EQ (list.size(), 2) << broken;
    }
    file.deleteFile();
    EXPECT_EQ (load_local_effect_list (file, list, scratch, "_ONLINE"), 0);
    EXPECT_EQ (list.size(), 2);
}

TEST (PresetListFile, AtMost2048PresetsAreReadOrWritten)
{
    ScopedProgramFolder program;
    const auto file = local_effect_list_file (true);
    writeBytes (file, localFileWith (3000, "_ONLINE"));
    EffectList list (2048), scratch (2048);
    EXPECT_EQ (load_local_effect_list (file, list, scratch, "_ONLINE"), 2048);
    EXPECT_EQ (list.name (2047), "P2047_ONLINE");

    // The downloaded list: the same cap.
    juce::MemoryOutputStream doc;
    doc << "<effect_h4max_list>";
    for (int i = 0; i < 3000; ++i)
        doc << entryXml (17, {}, EffectNames::online, "category description=\"D" + juce::String (i) + "\"");
    doc << "</effect_h4max_list>";
    auto root = parse (doc.toUTF8());
    ASSERT_TRUE (is_effect_list_root (root.get()));
    EXPECT_EQ (read_online_effect_list (*root, scratch, "_ONLINE"), 2048);
    EXPECT_EQ (scratch.name (0), "D0_ONLINE");
    EXPECT_EQ (scratch.name (2047), "D2047_ONLINE");

    // A bigger list still saves only 2048.
    EffectList big (3000);
    for (int i = 0; i < 3000; ++i)
        big.append ("B" + juce::String (i) + "_ONLINE", EffectRecord::zeroed());
    ASSERT_TRUE (save_local_effect_list (big, file));
    EXPECT_EQ (parse (file.loadFileAsString())->getNumChildElements(), 2048);
}

TEST (PresetListFile, OnlineListKeepsValidEntriesOnly)
{
    juce::String doc = "<Effect_H4Max_List>" + entryXml (67, {}, EffectNames::online, "category description=\"good\"") + entryXml (67, { { 34, "3" } }, EffectNames::online, "category description=\"bad range\"") + entryXml (67, {}, EffectNames::local, "category description=\"local names\"") + entryXml (17, {}, EffectNames::online, "item description=\"wrong tag\"") + entryXml (17, {}, EffectNames::online, "category title=\"mic only\"") + "</Effect_H4Max_List>";
    auto root = parse (doc);
    ASSERT_TRUE (is_effect_list_root (root.get()));
    EffectList list (2048);
    EXPECT_EQ (read_online_effect_list (*root, list, onlineCn), 2);
    EXPECT_EQ (list.allNames(), juce::StringArray ("good" + onlineCn, "mic only" + onlineCn));
    EXPECT_TRUE (is_reverb_part_empty (list.record (1).reverb));

    EXPECT_FALSE (is_effect_list_root (nullptr));
    EXPECT_FALSE (is_effect_list_root (parse ("<effect_h4max_list/>").get()));
    EXPECT_FALSE (is_effect_list_root (parse ("<effect_list><a/></effect_list>").get()));
}

TEST (PresetListFile, SaveLeavesTheOldFileWhenItCannotWrite)
{
    ScopedProgramFolder program;
    const auto file = local_effect_list_file (false);
    writeBytes (file, "old contents\r\n");
    const auto before = file.getLastModificationTime();

    EffectList empty (2048);
    EXPECT_FALSE (save_local_effect_list (empty, file));
    EXPECT_EQ (file.loadFileAsString(), "old contents\r\n");
    EXPECT_EQ (file.getLastModificationTime(), before);

    // No folder is made for it.
    EffectList list (2048);
    addGoldenPresets (list);
    program.file ("\\setting").deleteRecursively();
    EXPECT_FALSE (save_local_effect_list (list, file));
    EXPECT_FALSE (program.file ("\\setting").exists());

    // A folder where the file's name is taken by a folder: the rename fails and the temporary
    // file goes away again.
    program.file ("\\setting").createDirectory();
    file.createDirectory();
    EXPECT_FALSE (save_local_effect_list (list, file));
    EXPECT_TRUE (file.isDirectory());
    EXPECT_EQ (program.file ("\\setting").getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (PresetListFile, DocumentReaderLimits)
{
    ScopedProgramFolder program;
    const auto file = program.file ("\\setting\\doc.xml");
    EXPECT_EQ (load_xml_file (file.getFullPathName()), nullptr);
    EXPECT_EQ (load_xml_file ("relative/path.xml"), nullptr);
    writeBytes (file, "");
    EXPECT_EQ (load_xml_file (file.getFullPathName()), nullptr);

    // 16 MiB exactly is read; one byte more is no document at all.
    auto sized = [&] (size_t total)
    {
        const juce::String head = "<effect_h4max_list><category description=\"", tail = "\"/></effect_h4max_list>";
        const auto filler = total - (size_t) head.length() - (size_t) tail.length();
        std::string text = head.toStdString() + std::string (filler, 'x') + tail.toStdString();
        file.replaceWithData (text.data(), text.size());
    };
    sized (maxListDocumentBytes);
    EXPECT_NE (load_xml_file (file.getFullPathName()), nullptr);
    sized (maxListDocumentBytes + 1);
    EXPECT_EQ (load_xml_file (file.getFullPathName()), nullptr);

    // Nesting far beyond any list's is refused before the parser can exhaust the stack;
    // ordinary nesting, comments and quoted markup are not miscounted.
    std::string deep;
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    EXPECT_EQ (parse_xml_document (deep.data(), deep.size()), nullptr);
    std::string quoted;
    for (int i = 0; i < 2000; ++i)
        quoted += "<a x=\"/>\" y='>'>";
    EXPECT_EQ (parse_xml_document (quoted.data(), quoted.size()), nullptr);
    std::string flat = "<r>";
    for (int i = 0; i < 5000; ++i)
        flat += "<a x=\"/>\" y='>'/><!-- <c> --><![CDATA[<d>]]>";
    flat += "</r>";
    EXPECT_NE (parse_xml_document (flat.data(), flat.size()), nullptr);

    // The parser is never given what it cannot read soundly: it would loop forever on a
    // processing instruction inside an element followed by text, recurse without end on
    // unclosed tags hidden behind broken attributes, and overflow on long references. Nor
    // anything a preset's name could not be written back as: control characters, numbers
    // that are no characters. Markup it reads leniently (a wrong closing name, a second root)
    // it reads as it always has.
    const std::pair<const char*, bool> documents[] = {
        { "<r/>", true },
        { "\xef\xbb\xbf<r/>", true },
        { " \r\n<?xml version=\"1.0\"?>\r\n<!-- c --><?pi x?><r/>\r\n<!-- end -->", true },
        { "<r a=\"?>\" b='/>'><!-- <?not this?> --><![CDATA[<?nor this?></r>]]>text &amp; &#x5728;&#32;</r>", true },
        { "<r><a:b.c-d_e x:y = \"1\" /></r >", true },
        { "<r><?x?>a</r>", false },
        { "<r><effect2=\"1<?xml?>x</r>", false },
        { "<r a=\"<?x?>\"/>", true },
        { "<r>&#99999999999;</r>", false },
        { "<r>&#0;</r>", false },
        { "<r>&#x110000;</r>", false },
        { "<r>&#xFFFE;</r>", false },
        { "<r>&#1a;</r>", false },
        { "<r>&#x;</r>", false },
        { "<r a=\"&#x1F3A4;&#10;&#9;\"/>", true },
        { "<r>&#999999999999;</r>", false },
        { "<r>&#xD800;</r>", false },
        { "<r>&nbsp;</r>", true },   // no DTD, so nothing to expand it from
        { "<r>&amp</r>", false },
        { "<r a=b/>", true },
        { "<r a=\"1\"b=\"2\"/>", true },
        { "<r a/>", false },
        { "<r></s>", true },
        { "<r>", false },
        { "<r/><s/>", true },
        { "text<r/>", false },
        { "<r/>tail", true },
        { "<!DOCTYPE r><r/>", false },
        { "<r><!DOCTYPE x></r>", false },
        { "<r><!-- open</r>", false },
        { "<r><![CDATA[open</r>", false },
        { "< r/>", true },
        { "<1r/>", true },
        { "<r></r></r>", true },
        { "<\xe5\x9c\xa8/>", false },
        { "", false },
        { "<r a=\"\x13\"/>", false },
        { "<r>\x01</r>", false },
        { "<r>\xef\xbf\xbe</r>", false },
        { "<r>\xef\xbf\xbd\t\r\n</r>", true },
    };
    for (auto& [text, accepted] : documents)
        EXPECT_EQ (parse_xml_document (text, std::strlen (text)) != nullptr, accepted) << text;

    // Bytes that are not UTF-8 text are no document (the string class would read past a
    // broken sequence); truncated markup neither.
    const std::pair<std::string, bool> encodings[] = {
        { "<a>\xe5\x9c\xa8</a>", true },
        { "<a>\xf0\x9f\x8e\xa4</a>", true },
        { "<a>\xc2\xa9</a>", true },
        { "<a>\xe5\x9c", false },
        { "<a>\xf4</a>", false },
        { "<a>\x80</a>", false },
        { "<a>\xc0\xaf</a>", false },
        { "<a>\xed\xa0\x80</a>", false },
        { "<a>\xf4\x90\x80\x80</a>", false },
        { "<a>\xff</a>", false },
        { std::string ("<a>\0</a>", 8), false },
        { "<?xml?>\xf7\xbf\xbf\xbf", false },
    };
    for (auto& [bytes, valid] : encodings)
        EXPECT_EQ (parse_xml_document (bytes.data(), bytes.size()) != nullptr, valid) << bytes;
    EXPECT_EQ (parse_xml_document ("<a><b></a>", 10), nullptr);

    // No external entity is read: the document is parsed from text.
    const auto secret = program.file ("\\secret.txt");
    writeBytes (secret, "TOP-SECRET");
    const juce::String withEntity = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret.getFullPathName() + "\">]><r a=\"&e;\">&e;</r>";
    writeBytes (file, withEntity);
    EXPECT_EQ (load_xml_file (file.getFullPathName()), nullptr);
    writeBytes (file, "<r a=\"&e;\">&e;</r>");
    const auto withoutDtd = load_xml_file (file.getFullPathName());
    ASSERT_NE (withoutDtd, nullptr);
    EXPECT_FALSE (withoutDtd->toString().contains ("TOP-SECRET"));
}

TEST (PresetListFile, ShippedStarterListsAreValidInTheirLanguage)
{
    const auto setting = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                             .getParentDirectory()
                             .getSiblingFile ("program")
                             .getChildFile ("setting");
    for (bool english : { false, true })
    {
        const auto file = setting.getChildFile (english ? "list_new_en.xml" : "list_new_cn.xml");
        SCOPED_TRACE (file.getFullPathName().toStdString());
        auto root = load_xml_file (file.getFullPathName());
        ASSERT_TRUE (is_effect_list_root (root.get()));

        // Every preset is valid and carries this language's suffix (and not the other's)...
        EffectList list (2048), scratch (2048);
        EXPECT_EQ (load_local_effect_list (file, list, scratch, online_suffix (english)), root->getNumChildElements());
        EXPECT_GE (list.size(), 3);
        EXPECT_EQ (load_local_effect_list (file, list, scratch, online_suffix (! english)), 0);

        // ...and the file is exactly what the panel itself would write for that list.
        juce::MemoryBlock shipped;
        file.loadFileAsData (shipped);
        EXPECT_EQ (shipped.toString(), local_effect_list_text (list));
    }
}
