// The settings-file functions behave as Windows' profile functions do; the same table
// runs on the Windows build against the real ones.
#include <gtest/gtest.h>
#include "platform/profile.h"
#include "support/program_folder.h"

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
