// Saving a take from the record page: the format by the chosen name, the boxes, log.log, and
// the user's existing files, which no failure may change. The save dialog is answered by the
// test; the encoder is the build's own library where it exists, else the stand-in.
#include "support/recorder_page_test_support.h"
#include "core/process_globals.h"
#include "platform/dynamic_library.h"

namespace
{
    const juce::String separator = juce::String::repeatedString ("=", 53) + "\r\n";

    class RecorderSaveTest : public RecorderPageTest
    {
    protected:
        void SetUp() override
        {
            RecorderPageTest::SetUp();
            if (IsSkipped() || HasFatalFailure())
                return;
            recordSeconds (1.0);
            desktop = folder.folder().getChildFile ("Desktop");
            desktop.createDirectory();
            rec().chooseSaveFile = [this]
            { ++dialogs; return chosen; };
            installEncoder (realEncoder() != nullptr ? realEncoder() : FAKE_MPGE_LIBRARY);
        }

        // The encoder library of the build, when it has one.
        static const char* realEncoder()
        {
#ifdef DESKPANEL_MP3ENCODER_LIBRARY
            return DESKPANEL_MP3ENCODER_LIBRARY;
#else
            return nullptr;
#endif
        }

        void installEncoder (const char* library)
        {
            const auto target = folder.folder().getChildFile (platform::DynamicLibrary::nativeName ("mp3.dll"));
            target.deleteFile();
            if (library != nullptr)
            {
                ASSERT_TRUE (juce::File (library).copyFileTo (target));
            }
        }

        // The stand-in's behaviour (tests/fakes/fake_mpge.cpp).
        void installFakeEncoder (const char* behaviour)
        {
            installEncoder (FAKE_MPGE_LIBRARY);
            folder.folder().getChildFile ("fake_mpge.txt").replaceWithText (behaviour);
        }

        // Chooses `name` under the desktop in the save dialog (nothing: cancels) and clicks Save.
        void saveAs (const juce::String& name)
        {
            chosen = name.isEmpty() ? juce::File() : desktop.getChildFile (name);
            click (*rec().saveButton);
        }

        juce::String log() const { return folder.file ("\\log.log").loadFileAsString(); }

        // Every entry on the desktop, hidden ones included.
        juce::StringArray desktopFiles() const
        {
            juce::StringArray names;
            for (const auto& entry : juce::RangedDirectoryIterator (desktop, true, "*", juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getRelativePathFrom (desktop));
            names.sort (false);
            return names;
        }

        // An MP3 of the take: decoded to the take's length by the build's encoder, the stand-in's
        // marker otherwise.
        void expectMp3OfTheTake (const juce::File& file)
        {
            ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
            if (realEncoder() == nullptr)
            {
                EXPECT_TRUE (file.loadFileAsString().startsWith ("FAKE MP3"));
                return;
            }
            expect_mp3_of (file, read_take (rec().wavTake));
        }

        juce::File desktop, chosen;
        int dialogs = 0;
    };

    const juce::String savedTitle = juce::String::fromUTF8 ("消息"), saved = juce::String::fromUTF8 ("保存成功!");
    const juce::String mp3FailedTitle = juce::String::fromUTF8 ("错误");
    const juce::String mp3Failed = juce::String::fromUTF8 ("保存mp3文件失败，您的系统可能存在系统文件缺失。您可以选择保存为Flac格式（文件名加上.flac后缀），或者联系塔沃客服！");
    const juce::String flacFailed = juce::String::fromUTF8 ("保存失败!");
}

TEST_F (RecorderSaveTest, TheChosenNamesOwnExtensionDecidesTheFormat)
{
    desktop.getChildFile ("my.mp3s").createDirectory();
    struct Case
    {
        const char* chosen;
        const char* saved;
        bool mp3;
    };
    const Case cases[] = {
        { "take", "take.mp3", true },
        { "TAKE.FLAC", "TAKE.FLAC", false },
        { "song.flac.mp3", "song.flac.mp3", true },
        { "my.mp3s/song.flac", "my.mp3s/song.flac", false },   // a folder's name decides nothing
        { "Song.Mp3", "Song.Mp3", true },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        AlertWatcher boxes ("OK");
        saveAs (c.chosen);
        ASSERT_EQ (boxes.seen.size(), 1);
        EXPECT_EQ (boxes.seen[0].title, savedTitle);
        EXPECT_EQ (boxes.seen[0].message, saved);

        const auto file = desktop.getChildFile (c.saved);
        if (c.mp3)
            expectMp3OfTheTake (file);
        else
            EXPECT_TRUE (file.hasIdenticalContentTo (rec().flacTake));
    }
    // Nothing else was left beside them.
    juce::StringArray expected { "my.mp3s", "my.mp3s" + juce::String (juce::File::getSeparatorString()) + "song.flac",
                                 "Song.Mp3", "song.flac.mp3", "take.mp3", "TAKE.FLAC" };
    expected.sort (false);
    EXPECT_EQ (desktopFiles(), expected);
}

TEST_F (RecorderSaveTest, CancellingTheDialogDoesNothing)
{
    AlertWatcher boxes ("OK");
    saveAs ({});
    EXPECT_EQ (dialogs, 1);
    EXPECT_TRUE (boxes.seen.isEmpty());
    EXPECT_TRUE (desktopFiles().isEmpty());
    EXPECT_FALSE (folder.file ("\\log.log").exists());
}

TEST_F (RecorderSaveTest, AFailedMp3SaveLeavesTheUsersFileAndLogsTheAttempt)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        bool fullEntry;
        int detect;
    };
    const Case cases[] = {
        { "no encoder library", [&]
          { installEncoder (nullptr); },
          false, 0 },
        { "a write error half-way", [&]
          { installFakeEncoder ("detect=0 frames=3 last=8"); },
          true, 0 },
        { "the encoder failing", [&]
          { installFakeEncoder ("detect=0 frames=1 last=7"); },
          true, 0 },
        { "a take the encoder cannot read", [&]
          { installFakeEncoder ("detect=3"); },
          true, 3 },
    };
    const auto target = desktop.getChildFile ("song.mp3");
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        target.replaceWithText ("the user's own song");
        folder.file ("\\log.log").deleteFile();
        c.arrange();

        AlertWatcher boxes ("OK");
        saveAs ("song.mp3");
        ASSERT_EQ (boxes.seen.size(), 1);
        EXPECT_EQ (boxes.seen[0].title, mp3FailedTitle);
        EXPECT_EQ (boxes.seen[0].message, mp3Failed);

        EXPECT_EQ (target.loadFileAsString(), "the user's own song");
        EXPECT_EQ (desktopFiles(), juce::StringArray ("song.mp3"));

        const auto entry = log();
        if (! c.fullEntry)
        {
            EXPECT_EQ (entry, separator + "load mp3.dll fail?lasterror:0000007E\r\n" + "loadlibrary return:00000000\r\n");
            continue;
        }
        // The encoder wrote beside the target, under a hidden name of its own.
        const auto detect = entry.fromFirstOccurrenceOf ("loadlibrary return:", false, false).fromFirstOccurrenceOf ("\r\n", false, false);
        const auto head = "mp3,convert fail?,detect config return value:" + juce::String (c.detect) + ",time is:2024-0-3,9:5:7\r\n" + "infile:\r\n" + rec().wavTake.getFullPathName() + "\r\n" + "outfile:\r\n";
        ASSERT_TRUE (detect.startsWith (head)) << detect;
        const juce::File written (detect.substring (head.length()));
        EXPECT_EQ (written.getParentDirectory(), desktop);
        EXPECT_TRUE (written.getFileName().startsWith (".song")) << written.getFileName();
        EXPECT_TRUE (written.getFileName().endsWith (".mp3"));
    }
}

TEST_F (RecorderSaveTest, AFailedFlacSaveLeavesTheUsersFile)
{
    const auto target = desktop.getChildFile ("song.flac");
    target.replaceWithText ("the user's own song");
    rec().flacTake = folder.file ("\\wav\\gone.flac");   // a take that is no longer there

    AlertWatcher boxes ("OK");
    saveAs ("song.flac");
    ASSERT_EQ (boxes.seen.size(), 1);
    EXPECT_EQ (boxes.seen[0].title, savedTitle);
    EXPECT_EQ (boxes.seen[0].message, flacFailed);
    EXPECT_EQ (target.loadFileAsString(), "the user's own song");
    EXPECT_EQ (desktopFiles(), juce::StringArray ("song.flac"));
}

TEST_F (RecorderSaveTest, NothingIsSavedIntoTheTakeFolder)
{
    // The next recording start would delete it: the take itself included.
    const auto flacBefore = rec().flacTake.getSize();
    struct Case
    {
        juce::File target;
        juce::String message;
    };
    const Case cases[] = {
        { folder.file ("\\wav\\keep.mp3"), mp3Failed },
        { folder.file ("\\wav\\sub\\keep.flac"), flacFailed },
        { rec().flacTake, flacFailed },
        { rec().wavTake, mp3Failed },   // "data03957.wav.mp3"
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.target.getFullPathName());
        AlertWatcher boxes ("OK");
        chosen = c.target;
        click (*rec().saveButton);
        ASSERT_EQ (boxes.seen.size(), 1);
        EXPECT_EQ (boxes.seen[0].message, c.message);
    }
    EXPECT_FALSE (folder.file ("\\wav\\keep.mp3").exists());
    EXPECT_FALSE (folder.file ("\\wav\\sub\\keep.flac").exists());
    EXPECT_FALSE (folder.file ("\\wav\\data03957.wav.mp3").exists());
    EXPECT_EQ (rec().flacTake.getSize(), flacBefore);
    EXPECT_FALSE (folder.file ("\\log.log").exists());
}

TEST_F (RecorderSaveTest, AnAddedExtensionAsksBeforeReplacingAFile)
{
    struct Case
    {
        int english;
        const char* answer;
        bool replaced;
    };
    const Case cases[] = { { 0, "否", false }, { 0, "是", true }, { 1, "No", false }, { 1, "Yes", true } };
    const auto target = desktop.getChildFile ("take.mp3");
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.answer);
        english_ui = c.english;
        target.replaceWithText ("the user's own song");
        folder.file ("\\log.log").deleteFile();

        AlertWatcher boxes (juce::StringArray { juce::String::fromUTF8 (c.answer), "OK" });
        saveAs ("take");
        ASSERT_GE (boxes.seen.size(), 1);
        EXPECT_EQ (boxes.seen[0].title, c.english ? juce::String ("Tip") : juce::String::fromUTF8 ("提示"));
        EXPECT_EQ (boxes.seen[0].message, c.english ? juce::String ("The file already exists. Overwrite it?")
                                                    : juce::String::fromUTF8 ("文件已存在，是否覆盖？"));
        EXPECT_EQ (boxes.seen[0].buttons, c.english ? juce::StringArray ("Yes", "No")
                                                    : juce::StringArray (juce::String::fromUTF8 ("是"), juce::String::fromUTF8 ("否")));
        if (c.replaced)
        {
            ASSERT_EQ (boxes.seen.size(), 2);
            EXPECT_EQ (boxes.seen[1].message, c.english ? juce::String ("Save succeeded!") : saved);
            expectMp3OfTheTake (target);
        }
        else
        {
            EXPECT_EQ (boxes.seen.size(), 1);
            EXPECT_EQ (target.loadFileAsString(), "the user's own song");
            EXPECT_FALSE (folder.file ("\\log.log").exists());   // the encoder was never asked
        }
    }

    // A name chosen with its extension was asked about by the dialog itself: no second question.
    english_ui = 0;
    AlertWatcher boxes ("OK");
    saveAs ("take.mp3");
    ASSERT_EQ (boxes.seen.size(), 1);
    EXPECT_EQ (boxes.seen[0].message, saved);
}

TEST_F (RecorderSaveTest, TheBoxesInEnglish)
{
    english_ui = 1;
    {
        AlertWatcher boxes ("OK");
        saveAs ("song.flac");
        ASSERT_EQ (boxes.seen.size(), 1);
        EXPECT_EQ (boxes.seen[0].title, "Tip");
        EXPECT_EQ (boxes.seen[0].message, "Save succeeded!");
    }
    {
        installEncoder (nullptr);
        AlertWatcher boxes ("OK");
        saveAs ("song.mp3");
        ASSERT_EQ (boxes.seen.size(), 1);
        EXPECT_EQ (boxes.seen[0].title, "Error");
        EXPECT_EQ (boxes.seen[0].message, "Failed to save MP3 file. Your system may have missing system files. "
                                          "You can save in FLAC format instead (add the .flac suffix to the filename)");
    }
    {
        rec().flacTake = folder.file ("\\wav\\gone.flac");   // a take that is no longer there
        AlertWatcher boxes ("OK");
        saveAs ("other.flac");
        ASSERT_EQ (boxes.seen.size(), 1);
        EXPECT_EQ (boxes.seen[0].title, "Tip");
        EXPECT_EQ (boxes.seen[0].message, "Save failed!");
    }
}
