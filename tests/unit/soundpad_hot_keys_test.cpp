// Hot-key codes, their texts, the map's order and the hot-key file. The same cases run on
// the Windows build, so both builds write and read the same bytes.
#include <gtest/gtest.h>
#include "soundpad/hot_key_code.h"
#include "soundpad/hot_key_file.h"
#include "soundpad/hot_key_map.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "support/program_folder.h"

#include "support/file_size_limit.h"

namespace
{
    juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

    std::vector<std::pair<int, juce::String>> entries_of (const HotKeyMap& map)
    {
        std::vector<std::pair<int, juce::String>> result;
        for (auto& e : map.entries())
            result.push_back (e);
        return result;
    }

    juce::File data_file (const char* name)
    {
        return juce::File (DESKPANEL_TEST_DATA_DIR).getChildFile (name);
    }

    const juce::String header = "<?xml version=\"1.0\" encoding=\"UTF - 8\"?><hotkey>";
}

//============================================================================== codes and texts

TEST (HotKeyCodes, SoundButtonTexts)
{
    struct Case { int code; bool english; const char* text; };
    const Case cases[] = {
        { 0x410002, true,  "Ctrl+A" },
        { 0x410002, false, "Ctrl+A" },
        { 0x370000, true,  "7" },
        { 0x630002, true,  "Ctrl+Numpad3" },
        { 0x650000, false, "小键盘5" },
        { 0x610000, true,  "Numpad1" },
        { 0x690000, true,  "Numpad9" },
        { 0x600000, true,  "`" },          // keypad 0 is no "Numpad" key: its character
        { 0x6A0000, true,  "j" },          // keypad * likewise
        { 0x700000, true,  "p" },          // F1
        { 0x410007, true,  "Alt+Ctrl+Shift+A" },
        { 0x410001, true,  "Alt+A" },
        { 0x4E2D0000, false, "中" },        // a dialog code carries a character
    };
    for (auto& c : cases)
        EXPECT_EQ (hot_key::button_text (c.code, c.english), utf8 (c.text)) << std::hex << c.code;
}

TEST (HotKeyCodes, NegativeKeyPartIsReadAsSigned16Bits)
{
    EXPECT_EQ (hot_key::key_of ((int) 0xFFFF0000u), -1);
    EXPECT_EQ (hot_key::key_of (0x7FFF0004), 0x7FFF);
    // The character of a negative key is that of its 16 bits; no key at all shows only modifiers.
    EXPECT_EQ (hot_key::button_text ((int) 0xFFFD0002u, true), "Ctrl+" + juce::String::charToString (0xFFFD));
    EXPECT_EQ (hot_key::button_text (0x00000002, true), "Ctrl+");
}

TEST (HotKeyCodes, KeyMenuKeypadCodes)
{
    for (int digit = 1; digit <= 9; ++digit)
        EXPECT_EQ (hot_key::keypad_digit (digit), (0x60 + digit) << 16);
    EXPECT_EQ (hot_key::keypad_digit (5), 0x650000);
}

TEST (HotKeyCodes, DialogTextsAndCodes)
{
    using namespace hot_key;
    struct Case { int juceKey; int mods; const char* text; int code; };
    const Case cases[] = {
        { 'A', juceCtrl | juceShift, "Ctrl+Shift+A", 0x410006 },
        { 0x10063, 0, "小键盘3", 0x630000 },          // keypad 3, in both languages
        { 0x10060, 0, "小键盘0", 0x600000 },
        { 0x10074, 0, "t", 0x740000 },                // F5: its virtual-key code's character
        { 0x10070, 0, "p", 0x700000 },                // F1
        { 'B', 0, "B", 0x420000 },
        { 'Q', juceAlt, "ALt+Q", 0x510001 },
        { 'S', juceCtrl | juceShift | juceAlt, "Ctrl+Shift+ALt+S", 0x530007 },
        { '.', 0, ".", 0x2E0000 },
        { 0x1002E, juceCtrl, "Ctrl+.", 0x2E0002 },    // Delete: the extended flag falls off
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (dialog_text (c.juceKey, c.mods), utf8 (c.text)) << std::hex << c.juceKey;
        EXPECT_EQ (dialog_code (c.juceKey, c.mods), c.code) << std::hex << c.juceKey;
    }
}

//============================================================================== map order

TEST (HotKeyMapOrder, SlotsAreMagnitudeModuloSlotCount)
{
    HotKeyMap map;
    EXPECT_EQ (map.getNumSlots(), 101);
    map.set (0x410002, "ctrl a");   // slot 66
    map.set (0x620000, "kp2");      // slot 39
    map.set (0x650000, "kp5");      // slot 0
    map.set (-0x650000, "neg");     // slot 0 as well (JUCE's own hash would give 68), inserted at the head
    map.set (std::numeric_limits<int>::min(), "min");   // |code| needs 64 bits

    auto slotOfMin = (int) ((juce::int64) 2147483648LL % 101);
    std::vector<std::pair<int, juce::String>> expected = {
        { -0x650000, "neg" }, { 0x650000, "kp5" }, { 0x620000, "kp2" }, { 0x410002, "ctrl a" } };
    auto at = std::find_if (expected.begin(), expected.end(), [&] (auto& e) {
        return (int) (std::llabs ((juce::int64) e.first) % 101) > slotOfMin; });
    expected.insert (at, { std::numeric_limits<int>::min(), "min" });
    EXPECT_EQ (entries_of (map), expected);
}

TEST (HotKeyMapOrder, ReplacingKeepsThePlaceRemovingDropsTheCode)
{
    HotKeyMap map;
    map.set (0x650000, "a");
    map.set (0x650000 + 101, "b");     // same slot, newer: first in the chain
    map.set (0x650000, "c");           // replaced in place
    EXPECT_EQ (entries_of (map), (std::vector<std::pair<int, juce::String>> { { 0x650000 + 101, "b" }, { 0x650000, "c" } }));

    map.remove (0x650000);
    EXPECT_EQ (entries_of (map), (std::vector<std::pair<int, juce::String>> { { 0x650000 + 101, "b" } }));
}

TEST (HotKeyMapOrder, SlotsDoublePastOneAndAHalfEntriesASlot)
{
    HotKeyMap map;
    for (int i = 1; i <= 151; ++i)
        map.set (i << 16, "s" + juce::String (i));
    EXPECT_EQ (map.getNumSlots(), 101);
    map.set (152 << 16, "s152");
    EXPECT_EQ (map.getNumSlots(), 202);
    EXPECT_EQ (map.size(), 152);

    int previousSlot = -1;
    for (auto& [code, name] : map.entries())
    {
        auto slot = (int) (std::llabs ((juce::int64) code) % 202);
        EXPECT_GE (slot, previousSlot);
        previousSlot = slot;
    }
}

TEST (HotKeyMapOrder, ButtonShowsTheFirstKeyInMapOrder)
{
    HotKeyMap map;
    map.set (0x410002, "boom");   // Ctrl+A, slot 66
    map.set (0x620000, "boom");   // keypad 2, slot 39: comes first
    map.set (0x630000, "Boom");   // names compare case-sensitively
    EXPECT_EQ (map.firstCodeFor ("boom"), 0x620000);
    EXPECT_EQ (map.firstCodeFor ("Boom"), 0x630000);
    EXPECT_EQ (map.firstCodeFor ("none"), 0);
}

//============================================================================== file text

TEST (HotKeyFileText, NamesInJucesBase64)
{
    struct Case { const char* name; const char* encoded; };
    const Case cases[] = {
        { "", "0." }, { "a", "1.gA" }, { "ab", "2.gIF" }, { "abc", "3.gI1X" },
        { "音效", "6.o+4rlWIh" }, { "掌声", "6.l6HikOJr" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (hot_key_file::encode_name (utf8 (c.name)), c.encoded) << c.name;
        EXPECT_EQ (hot_key_file::decode_name (c.encoded), utf8 (c.name)) << c.encoded;
    }
}

TEST (HotKeyFileText, ExactBytes)
{
    HotKeyMap map;
    EXPECT_EQ (hot_key_file::text_of (map), header + "</hotkey>");

    map.set (0x410002, "abc");
    auto text = hot_key_file::text_of (map);
    EXPECT_EQ (text, "<?xml version=\"1.0\" encoding=\"UTF - 8\"?><hotkey><item file=\"3.gI1X\"  key=\"4259842\" /></hotkey>");
    EXPECT_EQ (text.length(), 94);

    // Items in slot order: 0x650000 (slot 0) before 0x620000 (slot 39), whatever the binding order.
    HotKeyMap two;
    two.set (0x650000, "a");
    two.set (0x620000, "ab");
    two.set (-5, "");
    EXPECT_EQ (hot_key_file::text_of (two),
               header + "<item file=\"1.gA\"  key=\"6619136\" /><item file=\"0.\"  key=\"-5\" />"
                        "<item file=\"2.gIF\"  key=\"6422528\" /></hotkey>");
}

TEST (HotKeyFileText, ReadsByAttributePositionWhateverTheNames)
{
    HotKeyMap map;
    hot_key_file::read_text (utf8 ("<keys><x a=\"3.gI1X\" b=\"4259842\"/><item key=\"6.o+4rlWIh\" file=\"6619136\" />"
                                   "<y b=\"1.gA\" a=\"  -7xyz\" extra=\"1\"/></keys>"), map);
    EXPECT_EQ (entries_of (map), (std::vector<std::pair<int, juce::String>> {
        { 0x650000, utf8 ("音效") }, { -7, "a" }, { 0x410002, "abc" } }));
}

TEST (HotKeyFileText, ReadsRoundTripAndLaterItemWins)
{
    HotKeyMap written;
    written.set (0x410002, "abc");
    written.set (0x620000, utf8 ("掌声"));
    written.set (0x650000, "");
    HotKeyMap read;
    hot_key_file::read_text (hot_key_file::text_of (written), read);
    EXPECT_EQ (entries_of (read), entries_of (written));

    HotKeyMap twice;
    hot_key_file::read_text (header + "<item file=\"1.gA\"  key=\"5\" /><item file=\"2.gIF\"  key=\"5\" /></hotkey>", twice);
    EXPECT_EQ (entries_of (twice), (std::vector<std::pair<int, juce::String>> { { 5, "ab" } }));
}

TEST (HotKeyFileText, DamagedValues)
{
    struct Case { const char* file; const char* key; int code; const char* name; };
    const Case cases[] = {
        { "3.gI1X", "abc", 0, "abc" },                  // key not a number: code 0
        { "3.gI1X", "", 0, "abc" },
        { "3.gI1X", "+12", 12, "abc" },
        { "3.gI1X", "99999999999", std::numeric_limits<int>::max(), "abc" },
        { "3.gI1X", "-99999999999", std::numeric_limits<int>::min(), "abc" },
        { "3.gI1X", "-2147483648", std::numeric_limits<int>::min(), "abc" },
        { "gI1X", "1", 1, "" },                         // no full stop: the empty name
        { "2000000000.gI1X", "1", 1, "abc" },           // huge count: what the text holds
        { "99999999999999999999.gI1X", "1", 1, "abc" },
        { "-5.gI1X", "1", 1, "" },                      // negative count: nothing
        { "x.gI1X", "1", 1, "" },                       // count not a number: 0 bytes
        { "2.gI1X", "1", 1, "ab" },                     // a smaller count cuts the name
        { "3.g I~1X", "1", 1, "abc" },                  // characters outside the alphabet are skipped
        { "3.gI", "1", 1, "a\x02" },                    // two characters reach two bytes
        { "1.....", "1", 1, "" },                       // a zero byte
    };
    for (auto& c : cases)
    {
        HotKeyMap map;
        hot_key_file::read_text (header + "<item file=\"" + c.file + "\"  key=\"" + c.key + "\" /></hotkey>", map);
        ASSERT_EQ (map.size(), 1) << c.file;
        EXPECT_EQ (entries_of (map)[0], std::make_pair (c.code, utf8 (c.name))) << c.file << " / " << c.key;
    }

    // Missing attributes read as empty texts (code 0, then replaced by the later item).
    HotKeyMap sparse;
    hot_key_file::read_text ("<hotkey><item/><item file=\"1.gA\"/></hotkey>", sparse);
    EXPECT_EQ (entries_of (sparse), (std::vector<std::pair<int, juce::String>> { { 0, "a" } }));
}

TEST (HotKeyFileText, WhatDoesNotParseAddsNothing)
{
    const char* texts[] = {
        "", "not xml", "<?xml version=\"1.0\"?>", "<hotkey><item file=\"1.gA\" key=\"5\"",
        "<hotkey><item file=\"1.gA\" key=\"5\"></hotkey>",
        // Document types are refused: JUCE expands their entities without bound (the first
        // one, which names itself, overflows its stack)...
        "<!DOCTYPE h [<!ENTITY a \"x&a;\">]><hotkey><item file=\"&a;\" key=\"5\"/></hotkey>",
        "<!DOCTYPE h [<!ENTITY a \"x\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
            "<hotkey><item file=\"&c;&c;&c;&c;&c;&c;&c;&c;&c;\" key=\"5\"/></hotkey>",
        // ...and may name outside files.
        "<!DOCTYPE h SYSTEM \"/etc/hostname\"><hotkey><item file=\"&e;\" key=\"5\"/></hotkey>",
        // A processing instruction followed by text in an element: JUCE's parser never returns.
        "<?xml version=\"1.0\"?><hotkey><item file=\"1.gA\" key=\"5\"/><?x?>text</hotkey>",
        "<?x\"?><key><? - \"?>8\"tey",
        // A character reference cut by the end of the text (JUCE read past the end).
        "<hotkey><item file=\"1.gA\" key=\"5\"/>&#x1",
        // Elements in an unknown entity's name, which JUCE parses, ending in a cut reference.
        "<hotkey><item file=\"1.gA\" key=\"5\"/>&<y>&#x;</hotkey>",
        // References to no character at all.
        "<hotkey><item file=\"1.gA&#99999999;\" key=\"5\"/></hotkey>",
        "<hotkey><item file=\"1.gA\" key=\"5&#x110000;\"/></hotkey>",
        "<hotkey><item file=\"1.gA\" key=\"5\"/>&#xD800;</hotkey>",
        "<hotkey><item file=\"1.gA\" key=\"5\"/>&#0;</hotkey>",
    };
    for (auto* text : texts)
    {
        HotKeyMap map;
        hot_key_file::read_text (text, map);
        EXPECT_EQ (map.size(), 0) << text;
    }

    // Elements nested deeper than any file of the program (JUCE's parser recurses per level).
    HotKeyMap deep;
    hot_key_file::read_text ("<hotkey>" + juce::String::repeatedString ("<item file=\"1.gA\" key=\"5\">", 200000), deep);
    EXPECT_EQ (deep.size(), 0);

    // Character references are ordinary XML.
    HotKeyMap map;
    hot_key_file::read_text (header + "<item file=\"1&#46;gA\"  key=\"&#52;2&amp;\" /></hotkey>", map);
    EXPECT_EQ (entries_of (map), (std::vector<std::pair<int, juce::String>> { { 42, "a" } }));
}

TEST (HotKeyFileText, NameBytesAreReadStrictly)
{
    struct Case { std::vector<juce::uint8> bytes; std::vector<juce::juce_wchar> name; };
    const Case cases[] = {
        { { 'a', 'b' }, { 'a', 'b' } },
        { { 0xe9, 0x9f, 0xb3 }, { 0x97f3 } },                       // 音
        { { 0xf0, 0x9f, 0x94, 0x8a }, { 0x1f50a } },                // four bytes
        { { 0xff, 'a' }, { 0xfffd, 'a' } },                         // no UTF-8 byte at all
        { { 0x80, 'a' }, { 0xfffd, 'a' } },                         // stray continuation byte
        { { 0xc0, 0xaf }, { 0xfffd, 0xfffd } },                     // overlong '/'
        { { 0xed, 0xa0, 0x80 }, { 0xfffd, 0xfffd, 0xfffd } },       // a surrogate
        { { 0xf4, 0x90, 0x80, 0x80 }, { 0xfffd, 0xfffd, 0xfffd, 0xfffd } },   // past U+10FFFF
        { { 0xe9, 0x9f }, { 0xfffd, 0xfffd } },                     // cut short
        { { 'a', 0, 'b' }, { 'a' } },                               // a zero ends the name
    };
    for (auto& c : cases)
    {
        auto value = juce::MemoryBlock (c.bytes.data(), c.bytes.size()).toBase64Encoding();
        auto expected = c.name;
        expected.push_back (0);
        EXPECT_EQ (hot_key_file::decode_name (value), juce::String (juce::CharPointer_UTF32 (expected.data()))) << value;
    }
}

TEST (HotKeyFileText, FileBytesInEveryEncodingTheyMayCome)
{
    auto utf16 = [] (const juce::String& text, bool bigEndian)
    {
        std::vector<juce::uint8> bytes { (juce::uint8) (bigEndian ? 0xfe : 0xff), (juce::uint8) (bigEndian ? 0xff : 0xfe) };
        for (auto p = text.toUTF16(); ! p.isEmpty(); ++p)
        {
            auto u = (juce::uint16) *p.getAddress();
            bytes.push_back ((juce::uint8) (bigEndian ? u >> 8 : u & 0xff));
            bytes.push_back ((juce::uint8) (bigEndian ? u & 0xff : u >> 8));
        }
        return bytes;
    };
    const auto text = utf8 ("<hotkey><item file=\"6.o+4rlWIh\" key=\"5\"/></hotkey>音");
    for (auto& bytes : { utf16 (text, false), utf16 (text, true) })
        EXPECT_EQ (hot_key_file::text_of_bytes (bytes.data(), bytes.size()), text);

    const juce::uint8 bom[] = { 0xef, 0xbb, 0xbf, 'x', 'y', 0, 'z' };
    EXPECT_EQ (hot_key_file::text_of_bytes (bom, sizeof (bom)), "xy");
    // Malformed UTF-8 (with or without the mark) is no text of this file at all.
    const juce::uint8 malformed[] = { 0xef, 0xbb, 0xbf, 'x', 0xff };
    EXPECT_EQ (hot_key_file::text_of_bytes (malformed, sizeof (malformed)), "");
    const juce::uint8 cutShort[] = { '<', 'a', '/', '>', 0xe9, 0x9f };
    EXPECT_EQ (hot_key_file::text_of_bytes (cutShort, sizeof (cutShort)), "");
    const juce::uint8 loneSurrogate[] = { 0xff, 0xfe, 0x00, 0xd8, 'y', 0 };
    EXPECT_EQ (hot_key_file::text_of_bytes (loneSurrogate, sizeof (loneSurrogate)), juce::String::charToString (0xfffd) + "y");
}

//============================================================================== the file

class HotKeyFileTest : public ::testing::Test
{
protected:
    ScopedProgramFolder program;
    int savedLanguage = english_ui;
    ~HotKeyFileTest() override { english_ui = savedLanguage; }
};

TEST_F (HotKeyFileTest, OneFilePerLanguage)
{
    english_ui = 0;
    EXPECT_EQ (hot_key_file::path(), program.file ("\\setting\\hotkey_cn.xml"));
    english_ui = 1;
    EXPECT_EQ (hot_key_file::path(), program.file ("\\setting\\hotkey_en.xml"));
}

TEST_F (HotKeyFileTest, SavesExactBytesAndCreatesTheFolder)
{
    program.file ("\\setting").deleteRecursively();
    HotKeyMap map;
    map.set (0x410002, "abc");
    auto file = hot_key_file::path();
    ASSERT_TRUE (hot_key_file::save (file, map));

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    EXPECT_EQ (bytes.toString(), hot_key_file::text_of (map));
    EXPECT_EQ (bytes.getSize(), (size_t) 94);   // no byte-order mark, no line break

    HotKeyMap read;
    hot_key_file::load (file, read);
    EXPECT_EQ (entries_of (read), entries_of (map));
    // Nothing else is left in the folder.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories
                                                                 | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

// Found by the fuzz target: malformed UTF-8 in names made JUCE write past a string.
TEST_F (HotKeyFileTest, MalformedFilesLoadHarmlessly)
{
    for (auto* name : { "hotkey_malformed_utf8.xml" })
    {
        HotKeyMap map;
        hot_key_file::load (data_file (name), map);
        for (auto& [code, text] : map.entries())
            EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()));
    }
}

TEST_F (HotKeyFileTest, MissingOrUnreadableFileGivesAnEmptyMap)
{
    HotKeyMap map;
    hot_key_file::load (hot_key_file::path(), map);
    EXPECT_EQ (map.size(), 0);

    hot_key_file::path().createDirectory();   // a folder where the file should be
    hot_key_file::load (hot_key_file::path(), map);
    EXPECT_EQ (map.size(), 0);
}

// Both builds write these bytes for this map and read them back: a file written by either
// build loads on the other.
TEST_F (HotKeyFileTest, FileOfTheOtherBuildLoads)
{
    auto golden = data_file ("hotkey_both_builds.xml");
    ASSERT_TRUE (golden.existsAsFile());

    HotKeyMap map;
    map.set (0x410002, "abc");
    map.set (0x620000, utf8 ("掌声"));
    map.set (0x650000, utf8 ("音效 1"));
    map.set (0x740006, "F5 sound");
    map.set (-0x10000, "negative");

    auto file = hot_key_file::path();
    ASSERT_TRUE (hot_key_file::save (file, map));
    juce::MemoryBlock written, expected;
    file.loadFileAsData (written);
    golden.loadFileAsData (expected);
    EXPECT_EQ (written, expected);

    HotKeyMap read;
    hot_key_file::load (golden, read);
    EXPECT_EQ (entries_of (read), entries_of (map));
}

#if ! JUCE_WINDOWS
// A write that fails half-way (a full disk; here a file size limit) keeps every binding.
TEST_F (HotKeyFileTest, FailedWriteKeepsTheOldFile)
{
    HotKeyMap small;
    small.set (0x410002, "abc");
    auto file = hot_key_file::path();
    ASSERT_TRUE (hot_key_file::save (file, small));

    HotKeyMap big;
    for (int i = 1; i < 60; ++i)
        big.set (i << 16, "sound number " + juce::String (i));

    bool saved = true;
    {
        ScopedFileSizeLimit fullDisk (200);
        saved = hot_key_file::save (file, big);
    }

    EXPECT_FALSE (saved);
    EXPECT_EQ (file.loadFileAsString(), hot_key_file::text_of (small));
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}
#endif
