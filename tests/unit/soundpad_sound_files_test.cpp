// The sound folder: which files get buttons, where they go, which file a name plays, and
// importing without ever losing a sound that was there.
#include <gtest/gtest.h>
#include "soundpad/sound_files.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "support/program_folder.h"

#include "support/file_size_limit.h"

#if ! JUCE_WINDOWS
 #include <unistd.h>
#endif

namespace
{
    juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

    void write (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text));
    }

    juce::StringArray names_of (const juce::Array<juce::File>& files)
    {
        juce::StringArray names;
        for (auto& f : files)
            names.add (sound_files::name_of (f));
        names.sort (false);
        return names;
    }
}

class SoundFilesTest : public ::testing::Test
{
protected:
    ScopedProgramFolder program;
    int savedLanguage = english_ui;
    juce::File sounds = program.file ("\\sound\\ktcn");
    ~SoundFilesTest() override { english_ui = savedLanguage; }
};

TEST (SoundGrid, ThreeColumnsAndOneRowMore)
{
    const juce::Rectangle<int> seven[] = {
        { 15, 20, 92, 34 }, { 122, 20, 92, 34 }, { 229, 20, 92, 34 },
        { 15, 74, 92, 34 }, { 122, 74, 92, 34 }, { 229, 74, 92, 34 }, { 15, 128, 92, 34 } };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (sound_files::button_bounds (i), seven[i]) << i;

    struct Case { int files, height; };
    for (auto c : { Case { 0, 74 }, Case { 2, 74 }, Case { 3, 128 }, Case { 5, 128 }, Case { 7, 182 }, Case { 1000, 18056 } })
        EXPECT_EQ (sound_files::pad_height (c.files), c.height) << c.files;
    EXPECT_EQ (sound_files::padWidth, 345);
}

TEST_F (SoundFilesTest, FolderFollowsTheLanguage)
{
    english_ui = 0;
    EXPECT_EQ (sound_files::folder(), program.file ("\\sound\\ktcn"));
    english_ui = 1;
    EXPECT_EQ (sound_files::folder(), program.file ("\\sound\\kten"));
}

TEST_F (SoundFilesTest, EveryFileOfTheTreeAnyExtension)
{
    EXPECT_TRUE (sound_files::scan (sounds).isEmpty());
    EXPECT_TRUE (sound_files::scan (sounds.getChildFile ("missing")).isEmpty());

    write (sounds.getChildFile (utf8 ("掌声.mp3")), "x");
    write (sounds.getChildFile ("boom.mp3"), "x");
    write (sounds.getChildFile ("boom.wav"), "x");
    write (sounds.getChildFile ("sub/deeper/horn.mp3"), "x");
    write (sounds.getChildFile ("notes.txt"), "x");
    sounds.getChildFile ("empty folder").createDirectory();

    const juce::StringArray expected { "boom", "boom", "horn", "notes", utf8 ("掌声") };
    EXPECT_EQ (names_of (sound_files::scan (sounds)), expected);
}

#if ! JUCE_WINDOWS
TEST_F (SoundFilesTest, LinkedFoldersNeverLoop)
{
    write (sounds.getChildFile ("a.mp3"), "x");
    ASSERT_EQ (symlink (sounds.getFullPathName().toRawUTF8(), sounds.getChildFile ("loop").getFullPathName().toRawUTF8()), 0);
    auto found = sound_files::scan (sounds);
    EXPECT_GE (found.size(), 1);
    EXPECT_LE (found.size(), 2);
}
#endif

TEST_F (SoundFilesTest, NamesFromOutsideStayInTheFolder)
{
    struct Case { const char* name; bool plain; };
    const Case cases[] = {
        { "boom", true }, { utf8 ("掌声").toRawUTF8(), true }, { "a b.c", true }, { "~root", true }, { "..x", true },
        { "", false }, { ".", false }, { "..", false }, { "../boom", false }, { "sub/boom", false },
        { "sub\\boom", false }, { "/etc/passwd", false },
       #if JUCE_WINDOWS
        { "C:boom", false },
       #endif
    };
    for (auto& c : cases)
    {
        auto name = utf8 (c.name);
        EXPECT_EQ (sound_files::is_plain_file_name (name), c.plain) << c.name;
        auto file = sound_files::sound_for_name (sounds, name);
        if (c.plain)
            EXPECT_EQ (file, juce::File (sounds.getFullPathName() + juce::File::getSeparatorString() + name + ".mp3")) << c.name;
        else
            EXPECT_EQ (file, juce::File()) << c.name;
    }
}

TEST_F (SoundFilesTest, ImportCopiesAndReplaces)
{
    auto outside = program.file ("\\chosen");
    write (outside.getChildFile ("new.mp3"), "new sound");
    write (outside.getChildFile ("boom.mp3"), "better boom");
    write (sounds.getChildFile ("boom.mp3"), "old boom");

    EXPECT_TRUE (sound_files::import_file (outside.getChildFile ("new.mp3"), sounds));
    EXPECT_TRUE (sound_files::import_file (outside.getChildFile ("boom.mp3"), sounds));

    EXPECT_EQ (sounds.getChildFile ("new.mp3").loadFileAsString(), "new sound");
    EXPECT_EQ (sounds.getChildFile ("boom.mp3").loadFileAsString(), "better boom");
    EXPECT_EQ (names_of (sound_files::scan (sounds)), juce::StringArray ("boom", "new"));
    EXPECT_EQ (outside.getChildFile ("boom.mp3").loadFileAsString(), "better boom");
}

TEST_F (SoundFilesTest, ImportOfTheSoundItselfKeepsIt)
{
    write (sounds.getChildFile ("boom.mp3"), "the boom");
    // The same file under another spelling of its path.
    auto sameFile = juce::File (sounds.getFullPathName() + juce::File::getSeparatorString() + "."
                                + juce::File::getSeparatorString() + "boom.mp3");
    EXPECT_TRUE (sound_files::import_file (sameFile, sounds));
    EXPECT_TRUE (sound_files::import_file (sounds.getChildFile ("boom.mp3"), sounds));
    EXPECT_EQ (sounds.getChildFile ("boom.mp3").loadFileAsString(), "the boom");
    EXPECT_EQ (sound_files::scan (sounds).size(), 1);
}

TEST_F (SoundFilesTest, ImportIntoAMissingFolderOrOfAMissingFileDoesNothing)
{
    auto outside = program.file ("\\chosen");
    write (outside.getChildFile ("new.mp3"), "new sound");
    auto missing = sounds.getChildFile ("not there");
    EXPECT_FALSE (sound_files::import_file (outside.getChildFile ("new.mp3"), missing));
    EXPECT_FALSE (missing.exists());

    write (sounds.getChildFile ("gone.mp3"), "kept");
    EXPECT_FALSE (sound_files::import_file (outside.getChildFile ("gone.mp3"), sounds));
    EXPECT_EQ (sounds.getChildFile ("gone.mp3").loadFileAsString(), "kept");
}

#if ! JUCE_WINDOWS
// A disk that fills up during the copy (here a file size limit) keeps the old sound.
TEST_F (SoundFilesTest, FailedImportKeepsTheOldSound)
{
    auto outside = program.file ("\\chosen");
    write (outside.getChildFile ("boom.mp3"), juce::String::repeatedString ("0123456789", 10000));
    write (sounds.getChildFile ("boom.mp3"), "old boom");

    bool imported = true;
    {
        ScopedFileSizeLimit fullDisk (30000);
        imported = sound_files::import_file (outside.getChildFile ("boom.mp3"), sounds);
    }

    EXPECT_FALSE (imported);
    EXPECT_EQ (sounds.getChildFile ("boom.mp3").loadFileAsString(), "old boom");
    EXPECT_EQ (sound_files::scan (sounds).size(), 1);   // no temporary file left behind
}
#endif
