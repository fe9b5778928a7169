// The settings-file functions behave as Windows' profile functions do; the same table
// runs on the Windows build against the real ones.
#include <gtest/gtest.h>
#include "platform/profile.h"
#include "support/program_folder.h"
#include <functional>
#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
    const char* const sampleIni =
        "; panel settings\r\n"
        "[pset]\r\n"
        "pmode=2\r\n"
        "  Spaced Key  =   42   \r\n"
        "letters=abc\r\n"
        "tail=12abc\r\n"
        "negative=-5\r\n"
        "plus= +7\r\n"
        "empty=\r\n"
        "quoted=\"hello world\"\r\n"
        "text=some value\r\n"
        "\r\n"
        "[SSET]\r\n"
        "Mode=64\r\n";

    struct IntCase { const char* section; const char* key; int def; int expected; };
    struct TextCase { const char* section; const char* key; const char* def; const char* expected; };
}

class ProfileTest : public ::testing::Test
{
protected:
    ScopedProgramFolder program;
    juce::File ini = program.settingsFile();
};

TEST_F (ProfileTest, ReadsIntegersAsWindowsDoes)
{
    program.writeSettings (sampleIni);

    const IntCase cases[] = {
        { "pset", "pmode", 1, 2 },
        { "PSET", "PMODE", 1, 2 },            // sections and keys ignore case
        { "sset", "mode", 128, 64 },
        { "pset", "Spaced Key", 0, 42 },      // blanks around key and value
        { "pset", "spaced key", 0, 42 },
        { "pset", "letters", 9, 0 },          // no digits: zero, not the default
        { "pset", "tail", 9, 12 },            // digits up to the first other character
        { "pset", "negative", 9, -5 },
        { "pset", "plus", 9, 7 },
        { "pset", "empty", 9, 9 },            // an empty value counts as absent
        { "pset", "absent", 17, 17 },
        { "nosection", "pmode", 3, 3 },
    };
    for (auto& c : cases)
        EXPECT_EQ (platform::profile_int (c.section, c.key, c.def, ini), c.expected) << c.section << "/" << c.key;
}

TEST_F (ProfileTest, ReadsTextAsWindowsDoes)
{
    program.writeSettings (sampleIni);

    const TextCase cases[] = {
        { "pset", "text", "", "some value" },
        { "pset", "quoted", "", "hello world" },   // surrounding quotes are dropped
        { "pset", "absent", "fallback", "fallback" },
        { "pset", "absent", "fallback  ", "fallback" },   // trailing blanks of the default go
        { "pset", "empty", "x", "" },
    };
    for (auto& c : cases)
        EXPECT_EQ (platform::profile_string (c.section, c.key, c.def, ini), juce::String (c.expected)) << c.key;
}

TEST_F (ProfileTest, MissingFileGivesDefaults)
{
    EXPECT_EQ (platform::profile_int ("pset", "pmode", 1, ini), 1);
    EXPECT_EQ (platform::profile_string ("effect", "lastdir", {}, ini), juce::String());
    EXPECT_FALSE (ini.exists());
}

TEST_F (ProfileTest, TextIsCutToTheBuffer)
{
    auto longValue = juce::String::repeatedString ("x", 300);
    program.writeSettings ("[effect]\r\nlastdir=" + longValue + "\r\n");
    EXPECT_EQ (platform::profile_string ("effect", "lastdir", {}, ini).length(), 249);
    EXPECT_EQ (platform::profile_string ("effect", "lastdir", {}, ini, 10), "xxxxxxxxx");
}

TEST_F (ProfileTest, WriteCreatesTheFileButNotItsFolder)
{
    EXPECT_TRUE (platform::write_profile_string ("sset", "mode", "16", ini));
    EXPECT_EQ (platform::profile_int ("sset", "mode", 128, ini), 16);

    auto noFolder = program.file ("\\missing\\set.ini");
    EXPECT_FALSE (platform::write_profile_string ("pset", "language", "0", noFolder));
    EXPECT_FALSE (noFolder.getParentDirectory().exists());
}

TEST_F (ProfileTest, WriteChangesOneValueAndKeepsEverythingElse)
{
    program.writeSettings (sampleIni);

    EXPECT_TRUE (platform::write_profile_string ("PSET", "PMODE", "1", ini));      // existing key, other case
    EXPECT_TRUE (platform::write_profile_string ("sset", "texiaoVol", "300", ini)); // new key, existing section
    EXPECT_TRUE (platform::write_profile_string ("effect", "lastdir", "rock", ini)); // new section

    EXPECT_EQ (platform::profile_int ("pset", "pmode", 0, ini), 1);
    EXPECT_EQ (platform::profile_int ("sset", "texiaovol", 0, ini), 300);
    EXPECT_EQ (platform::profile_int ("sset", "mode", 0, ini), 64);
    EXPECT_EQ (platform::profile_string ("effect", "lastdir", {}, ini), "rock");
    EXPECT_EQ (platform::profile_int ("pset", "spaced key", 0, ini), 42);
    EXPECT_EQ (platform::profile_string ("pset", "quoted", {}, ini), "hello world");

    auto text = ini.loadFileAsString();
    EXPECT_TRUE (text.contains ("; panel settings"));
    EXPECT_EQ (text.indexOfIgnoreCase ("pmode"), text.lastIndexOfIgnoreCase ("pmode"));   // replaced, not added
}

TEST_F (ProfileTest, ChineseTextSurvivesARoundTrip)
{
    auto name = juce::String::fromUTF8 ("流行");
    EXPECT_TRUE (platform::write_profile_string ("effect", "lastdir", name, ini));
    EXPECT_EQ (platform::profile_string ("effect", "lastdir", {}, ini), name);
}

TEST_F (ProfileTest, AValueAlreadyThereLeavesTheFileAsItIs)
{
    // Line breaks of its own and odd spacing: any rewrite would show.
    const juce::String original ("[sset]\nmode = 16\n[pset]\nlanguage=0\n");
    ini.replaceWithData (original.toRawUTF8(), original.getNumBytesAsUTF8());

    EXPECT_TRUE (platform::write_profile_string ("sset", "mode", "16", ini));
    EXPECT_TRUE (platform::write_profile_string ("PSET", "Language", "0", ini));
    EXPECT_EQ (ini.loadFileAsString(), original);

    // An empty value where the key is absent is a change: the key is added.
    EXPECT_TRUE (platform::write_profile_string ("effect", "lastdir", "", ini));
    EXPECT_TRUE (ini.loadFileAsString().contains ("lastdir="));

    EXPECT_TRUE (platform::write_profile_string ("sset", "mode", "32", ini));
    EXPECT_EQ (platform::profile_int ("sset", "mode", 128, ini), 32);

    // Writes that change a value leave the file no longer than the values need.
    const auto size = ini.getSize();
    for (auto value : { "64", "32", "64", "32" })
        EXPECT_TRUE (platform::write_profile_string ("sset", "mode", value, ini));
    EXPECT_EQ (ini.getSize(), size);
}

TEST_F (ProfileTest, WhatIsNoSettingsFileReadsAsNoneAndIsNeverWritten)
{
    struct Case
    {
        const char* what;
        std::function<void (const juce::File&)> plant;
        std::function<juce::String (const juce::File&)> state;   // must not change
    };
    auto sizeOf = [] (const juce::File& f) { return juce::String (f.getSize()); };
    const Case cases[] = {
        { "a folder", [] (const juce::File& f) { f.createDirectory(); },
          [] (const juce::File& f) { return juce::String ((int) f.isDirectory()); } },
        { "a file over 16 MiB", [] (const juce::File& f)
          {
              juce::FileOutputStream out (f);
              out << "[pset]\r\npmode=2\r\n[sset]\r\nmode=16\r\n";
              juce::MemoryBlock filler (1024 * 1024, true);
              for (int i = 0; i < 16; ++i)
                  out.write (filler.getData(), filler.getSize());
          },
          sizeOf },
#if ! JUCE_WINDOWS
        { "a FIFO", [] (const juce::File& f) { mkfifo (f.getFullPathName().toRawUTF8(), 0600); },
          [] (const juce::File& f) { return juce::String ((int) f.exists()) + (f.existsAsFile() ? "file" : ""); } },
        { "a link to /dev/zero", [] (const juce::File& f) { juce::File ("/dev/zero").createSymbolicLink (f, true); },
          [] (const juce::File& f) { return f.getLinkedTarget().getFullPathName(); } },
#endif
    };

    for (auto& c : cases)
    {
        ini.deleteRecursively();
        c.plant (ini);
        auto before = c.state (ini);

        EXPECT_EQ (platform::profile_int ("pset", "pmode", 1, ini), 1) << c.what;
        EXPECT_EQ (platform::profile_int ("sset", "mode", 128, ini), 128) << c.what;
        EXPECT_EQ (platform::profile_string ("effect", "lastdir", "x", ini), "x") << c.what;
        EXPECT_FALSE (platform::write_profile_string ("sset", "mode", "64", ini)) << c.what;
        EXPECT_EQ (c.state (ini), before) << c.what;
    }
    ini.deleteRecursively();
}

#if ! JUCE_WINDOWS   // our own decoding of the file (Windows' profile functions have theirs)
TEST_F (ProfileTest, Utf8FileWithBrokenCharactersStillReads)
{
    // A byte-order mark, then a value with a character cut short, and the file cut inside another.
    const char bytes[] = "\xef\xbb\xbf[a]\r\nk=v\r\nz=\xe6\xb5x\r\ny=\xf0\x9f";
    ini.replaceWithData (bytes, sizeof (bytes) - 1);
    EXPECT_EQ (platform::profile_string ("a", "k", {}, ini), "v");
    EXPECT_TRUE (platform::profile_string ("a", "z", {}, ini).endsWith ("x"));
    EXPECT_TRUE (platform::write_profile_string ("a", "k", "w", ini));
    EXPECT_EQ (platform::profile_string ("a", "k", {}, ini), "w");
}
#endif

TEST_F (ProfileTest, Utf16FileCutInsideACharacterStillReads)
{
    // "[a]\r\nk=v\r\nz=" and then the first half of a surrogate pair, nothing after it.
    juce::MemoryOutputStream bytes;
    bytes.writeByte ((char) 0xff);
    bytes.writeByte ((char) 0xfe);
    for (auto c : juce::String ("[a]\r\nk=v\r\nz="))
        bytes.writeShort ((short) c);
    bytes.writeShort ((short) 0xd800);
    ini.replaceWithData (bytes.getData(), bytes.getDataSize());

    EXPECT_EQ (platform::profile_string ("a", "k", {}, ini), "v");
#if ! JUCE_WINDOWS
    EXPECT_EQ (platform::profile_string ("a", "z", {}, ini), juce::String::charToString (0xfffd));
    // A write keeps the file's encoding.
    EXPECT_TRUE (platform::write_profile_string ("a", "k", "w", ini));
    juce::MemoryBlock written;
    ini.loadFileAsData (written);
    ASSERT_GE (written.getSize(), 2u);
    EXPECT_EQ ((unsigned char) written[0], 0xff);
    EXPECT_EQ ((unsigned char) written[1], 0xfe);
    EXPECT_EQ (platform::profile_string ("a", "k", {}, ini), "w");
#endif
}
