// The recorder's file rules: take names, emptying the take folder, where a save goes and how
// it replaces an existing file.
#include <gtest/gtest.h>
#include "recorder/take_files.h"
#include "support/program_folder.h"

#if ! JUCE_WINDOWS
#include <unistd.h>
#endif

using take_files::SaveTarget;

namespace
{
    juce::Time local (int year, int month, int day, int h, int m, int s)
    {
        return juce::Time (year, month, day, h, m, s, 0, true);
    }

    void write (const juce::File& file, const char* text)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text)) << file.getFullPathName();
    }
}

TEST (TakeNames, AreBuiltFromTheLocalClockWithoutLeadingZeros)
{
    struct Case
    {
        juce::Time time;
        const char* wav;
        const char* flac;
    };
    const Case cases[] = {
        { local (2024, 0, 3, 9, 5, 7), "data03957.wav", "data03957.flac" },
        { local (2023, 11, 31, 23, 59, 59), "data1131235959.wav", "data1131235959.flac" },
        { local (2025, 5, 1, 0, 0, 0), "data51000.wav", "data51000.flac" },
        { local (2025, 10, 10, 10, 10, 10), "data1010101010.wav", "data1010101010.flac" },
    };
    for (auto& c : cases)
    {
        const auto names = take_files::take_names (c.time);
        EXPECT_EQ (names.wav, c.wav);
        EXPECT_EQ (names.flac, c.flac);
    }
}

TEST (TakeFolder, IsTheProgramFoldersWavFolder)
{
    ScopedProgramFolder program;
    EXPECT_EQ (take_files::take_folder(), program.folder().getChildFile ("wav"));
}

TEST (TakeFolder, EmptyingRemovesEverythingBelowItButKeepsTheFolder)
{
    ScopedProgramFolder program;
    const auto wav = program.folder().getChildFile ("wav");
    write (wav.getChildFile ("data03957.wav"), "take");
    write (wav.getChildFile ("data03957.flac"), "take");
    write (wav.getChildFile (".hidden"), "hidden");
    write (wav.getChildFile ("sub/deeper/old.wav"), "nested");
    wav.getChildFile ("empty").createDirectory();

    take_files::empty_take_folder (wav);

    EXPECT_TRUE (wav.isDirectory());
    EXPECT_FALSE (wav.getChildFile ("data03957.wav").exists());
    EXPECT_FALSE (wav.getChildFile ("data03957.flac").exists());
    EXPECT_FALSE (wav.getChildFile (".hidden").exists());
    EXPECT_FALSE (wav.getChildFile ("sub/deeper/old.wav").exists());
    EXPECT_FALSE (wav.getChildFile ("empty").exists());
    // Folders that held files when their turn came stay, empty.
    EXPECT_EQ (wav.getNumberOfChildFiles (juce::File::findFiles, "*"), 0);
}

#if ! JUCE_WINDOWS
TEST (TakeFolder, EmptyingNeverFollowsALinkOutOfTheFolder)
{
    ScopedProgramFolder program;
    const auto wav = program.folder().getChildFile ("wav");
    const auto outside = program.folder().getChildFile ("user files");
    write (outside.getChildFile ("song.flac"), "keep me");
    write (outside.getChildFile ("inner/notes.txt"), "keep me too");
    write (wav.getChildFile ("data1.wav"), "take");

    ASSERT_EQ (symlink (outside.getFullPathName().toRawUTF8(), wav.getChildFile ("to folder").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink (outside.getChildFile ("song.flac").getFullPathName().toRawUTF8(),
                        wav.getChildFile ("to file").getFullPathName().toRawUTF8()),
               0);

    take_files::empty_take_folder (wav);

    EXPECT_EQ (outside.getChildFile ("song.flac").loadFileAsString(), "keep me");
    EXPECT_EQ (outside.getChildFile ("inner/notes.txt").loadFileAsString(), "keep me too");
    // The links themselves are gone, like every other entry.
    EXPECT_FALSE (wav.getChildFile ("to folder").isSymbolicLink());
    EXPECT_FALSE (wav.getChildFile ("to file").isSymbolicLink());
    EXPECT_FALSE (wav.getChildFile ("data1.wav").exists());

    // A take folder that is itself a link is not emptied at all.
    const auto linkedWav = program.folder().getChildFile ("wav2");
    ASSERT_EQ (symlink (outside.getFullPathName().toRawUTF8(), linkedWav.getFullPathName().toRawUTF8()), 0);
    take_files::empty_take_folder (linkedWav);
    EXPECT_TRUE (outside.getChildFile ("song.flac").existsAsFile());
}
#endif

TEST (SaveTarget, IsDecidedByTheFileNamesOwnExtension)
{
    const auto desktop = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Desktop");
    struct Case
    {
        const char* chosen;
        const char* saved;
        SaveTarget::Format format;
        bool appended;
    };
    const Case cases[] = {
        { "take", "take.mp3", SaveTarget::Format::mp3, true },
        { "take.mp3", "take.mp3", SaveTarget::Format::mp3, false },
        { "TAKE.MP3", "TAKE.MP3", SaveTarget::Format::mp3, false },
        { "TAKE.FLAC", "TAKE.FLAC", SaveTarget::Format::flac, false },
        { "take.Flac", "take.Flac", SaveTarget::Format::flac, false },
        { "song.flac.mp3", "song.flac.mp3", SaveTarget::Format::mp3, false },
        { "song.mp3.flac", "song.mp3.flac", SaveTarget::Format::flac, false },
        { "song.wav", "song.wav.mp3", SaveTarget::Format::mp3, true },
        { "my.mp3s/take.flac", "my.mp3s/take.flac", SaveTarget::Format::flac, false },   // a folder's name decides nothing
        { "x.flac/take", "x.flac/take.mp3", SaveTarget::Format::mp3, true },
        { "mp3", "mp3.mp3", SaveTarget::Format::mp3, true },
    };
    for (auto& c : cases)
    {
        const auto target = take_files::decide_save_target (desktop.getChildFile (c.chosen));
        EXPECT_EQ (target.file, desktop.getChildFile (c.saved)) << c.chosen;
        EXPECT_EQ (target.format, c.format) << c.chosen;
        EXPECT_EQ (target.extensionAppended, c.appended) << c.chosen;
    }
}

TEST (SaveTarget, InsideTheTakeFolderIsRefused)
{
    ScopedProgramFolder program;
    const auto wav = take_files::take_folder();
    EXPECT_TRUE (take_files::is_in_take_folder (wav, wav));
    EXPECT_TRUE (take_files::is_in_take_folder (wav.getChildFile ("data03957.flac"), wav));
    EXPECT_TRUE (take_files::is_in_take_folder (wav.getChildFile ("sub/keep.mp3"), wav));
    EXPECT_FALSE (take_files::is_in_take_folder (program.folder().getChildFile ("wavs/keep.mp3"), wav));
    EXPECT_FALSE (take_files::is_in_take_folder (program.folder().getChildFile ("keep.mp3"), wav));
}

TEST (SaveTarget, ReplacesTheTargetOnlyWhenTheWriteSucceeded)
{
    ScopedProgramFolder program;
    const auto folder = program.folder().getChildFile ("Desktop");
    const auto target = folder.getChildFile ("song.mp3");
    write (target, "old song");

    // Hidden entries included: the temporary file is a hidden one.
    auto countFiles = [&]
    { return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"); };

    // A write that fails half-way, or reports success without a file, changes nothing.
    juce::File seenTemporary;
    EXPECT_FALSE (take_files::write_through_temporary (target, [&] (const juce::File& temp)
                                                       {
        seenTemporary = temp;
        temp.replaceWithText ("half a new song");
        return false; }));
    EXPECT_EQ (target.loadFileAsString(), "old song");
    EXPECT_EQ (seenTemporary.getParentDirectory(), folder);   // beside the target, so the rename stays on one disk
    EXPECT_FALSE (seenTemporary.exists());
    EXPECT_FALSE (take_files::write_through_temporary (target, [] (const juce::File&)
                                                       { return true; }));
    EXPECT_EQ (target.loadFileAsString(), "old song");
    EXPECT_EQ (countFiles(), 1);

    // A successful one replaces it and leaves nothing else behind.
    EXPECT_TRUE (take_files::write_through_temporary (target, [] (const juce::File& temp)
                                                      { return temp.replaceWithText ("new song"); }));
    EXPECT_EQ (target.loadFileAsString(), "new song");
    EXPECT_EQ (countFiles(), 1);

    // A new file appears only on success too.
    const auto fresh = folder.getChildFile ("fresh.flac");
    EXPECT_FALSE (take_files::write_through_temporary (fresh, [] (const juce::File&)
                                                       { return false; }));
    EXPECT_FALSE (fresh.exists());
    EXPECT_TRUE (take_files::write_through_temporary (fresh, [] (const juce::File& temp)
                                                      { return temp.replaceWithText ("x"); }));
    EXPECT_EQ (fresh.loadFileAsString(), "x");
}
