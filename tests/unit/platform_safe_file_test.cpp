// Replacing a file the user owns: through a link to its target, with its owner and
// permissions, never anything but a regular file (Linux; Windows' profile functions write
// set.ini themselves).
#include <gtest/gtest.h>
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "support/program_folder.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    struct stat statOf (const juce::File& f)
    {
        struct stat st {};
        lstat (f.getFullPathName().toRawUTF8(), &st);
        return st;
    }

    // Every name in a folder, for "nothing was added beside it".
    juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
            names.add (f.getFileName());
        names.sort (false);
        return names;
    }
}

class SafeFileTest : public ::testing::Test
{
protected:
    ScopedProgramFolder program;
    juce::File ini = program.settingsFile();
    juce::File elsewhere = program.file ("\\elsewhere");
    void SetUp() override { elsewhere.createDirectory(); }
};

TEST_F (SafeFileTest, KeepsPermissionsAndOwner)
{
    struct Case { mode_t mode; bool otherOwner; };
    const Case cases[] = { { 0600, false }, { 0640, false }, { 0444, false }, { 0664, true } };
    for (auto& c : cases)
    {
        if ((c.otherOwner || c.mode == 0444) && geteuid() != 0)
            continue;   // only root can give a file to someone else, or write a read-only one

        ini.replaceWithText ("[sset]\r\nmode=16\r\n");
        chmod (ini.getFullPathName().toRawUTF8(), c.mode);
        if (c.otherOwner)
        {
            ASSERT_EQ (chown (ini.getFullPathName().toRawUTF8(), 12345, 23456), 0);
        }

        ASSERT_TRUE (platform::write_profile_string ("sset", "mode", "32", ini)) << std::oct << c.mode;
        EXPECT_EQ (platform::profile_int ("sset", "mode", 0, ini), 32);
        auto st = statOf (ini);
        EXPECT_EQ (st.st_mode & 07777, c.mode) << std::oct << c.mode;
        if (c.otherOwner)
        {
            EXPECT_EQ (st.st_uid, 12345u);
            EXPECT_EQ (st.st_gid, 23456u);
        }
        EXPECT_EQ (namesIn (ini.getParentDirectory()), juce::StringArray ("set.ini"));
        ini.deleteFile();
    }
}

TEST_F (SafeFileTest, WritesThroughALinkToItsTarget)
{
    // set.ini linked to a private file elsewhere: the target changes, keeps its permissions,
    // and no copy of it appears beside the link.
    auto secret = elsewhere.getChildFile ("secret.ini");
    secret.replaceWithText ("[sset]\r\nmode=16\r\n");
    chmod (secret.getFullPathName().toRawUTF8(), 0600);
    ASSERT_TRUE (secret.createSymbolicLink (ini, true));

    EXPECT_TRUE (platform::write_profile_string ("sset", "mode", "4", ini));
    EXPECT_TRUE (S_ISLNK (statOf (ini).st_mode));
    EXPECT_EQ (ini.getLinkedTarget(), secret);
    EXPECT_EQ (secret.loadFileAsString(), "[sset]\r\nmode=4\r\n");
    EXPECT_EQ (statOf (secret).st_mode & 07777, 0600u);
    EXPECT_EQ (namesIn (ini.getParentDirectory()), juce::StringArray ("set.ini"));
    EXPECT_EQ (namesIn (elsewhere), juce::StringArray ("secret.ini"));

    // A link to a file that is not there yet, through a relative link to a link: the file
    // is made where the links lead.
    ini.deleteFile();
    auto later = elsewhere.getChildFile ("later.ini");
    auto hop = elsewhere.getChildFile ("hop.ini");
    ASSERT_EQ (symlink ("later.ini", hop.getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (hop.createSymbolicLink (ini, true));
    EXPECT_TRUE (platform::write_profile_string ("pset", "language", "0", ini));
    EXPECT_TRUE (later.existsAsFile());
    EXPECT_EQ (platform::profile_int ("pset", "language", 1, later), 0);
    EXPECT_TRUE (S_ISLNK (statOf (ini).st_mode) && S_ISLNK (statOf (hop).st_mode));
}

TEST_F (SafeFileTest, AFileWithTwoNamesKeepsBoth)
{
    auto other = elsewhere.getChildFile ("other-name.ini");
    ini.replaceWithText ("[sset]\r\nmode=16\r\n");
    ASSERT_EQ (link (ini.getFullPathName().toRawUTF8(), other.getFullPathName().toRawUTF8()), 0);

    EXPECT_TRUE (platform::write_profile_string ("sset", "mode", "8", ini));
    EXPECT_EQ (platform::profile_int ("sset", "mode", 0, other), 8);
    EXPECT_EQ (statOf (ini).st_ino, statOf (other).st_ino);
}

TEST_F (SafeFileTest, NeverReplacesWhatIsNotARegularFile)
{
    auto fifo = elsewhere.getChildFile ("fifo");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (platform::replace_file_safely (fifo, juce::String ("x")));
    EXPECT_FALSE (platform::replace_file_safely (elsewhere, juce::String ("x")));
    EXPECT_TRUE (S_ISFIFO (statOf (fifo).st_mode));

    // Links in a circle lead nowhere.
    auto a = elsewhere.getChildFile ("a"), b = elsewhere.getChildFile ("b");
    ASSERT_EQ (symlink ("b", a.getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (symlink ("a", b.getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (platform::replace_file_safely (a, juce::String ("x")));
}

TEST_F (SafeFileTest, ReadsOnlyRegularFilesUpToTheLimit)
{
    juce::MemoryBlock bytes;
    auto file = elsewhere.getChildFile ("f");
    file.replaceWithText ("12345");
    EXPECT_EQ (platform::read_regular_file (file, 5, bytes), platform::FileKind::regular);
    EXPECT_EQ (bytes.toString(), "12345");
    EXPECT_EQ (platform::read_regular_file (file, 4, bytes), platform::FileKind::refused);
    EXPECT_EQ (bytes.getSize(), 0u);
    EXPECT_EQ (platform::read_regular_file (elsewhere.getChildFile ("none"), 5, bytes), platform::FileKind::missing);
    EXPECT_EQ (platform::read_regular_file (juce::File ("/dev/zero"), 5, bytes), platform::FileKind::refused);
    EXPECT_EQ (platform::read_regular_file (elsewhere, 5, bytes), platform::FileKind::refused);
}
#endif
