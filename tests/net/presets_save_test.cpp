// Saving the local preset list where writing fails part-way: a full disk, a read-only one.
// The mounts are private to the test's own mount namespace (tests/net/private_network.sh).
#include <gtest/gtest.h>
#include "pages/effect_list_file.h"
#include "net_test_support.h"
#include "support/program_folder.h"
#include <sys/mount.h>
#include <cerrno>
#include <cstdlib>

namespace
{
    // A list of `count` presets.
    struct ListOf : EffectList
    {
        explicit ListOf (int count) : EffectList (2048)
        {
            auto record = EffectRecord::zeroed();
            for (auto& p : effect_parameters())
                p.write (record, p.maximum);
            for (int i = 0; i < count; ++i)
                append ("Preset " + juce::String (i) + "_ONLINE", record);
        }
    };

    juce::MemoryBlock bytesOf (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }

    // Fills a file system to its last kilobyte.
    void fill (const juce::File& folder)
    {
        juce::FileOutputStream out (folder.getChildFile ("filler"), 0);
        std::vector<char> block (1024, 'f');
        while (out.write (block.data(), block.size()))
        {
        }
    }
}

class PresetSaveOnBrokenDisks : public testing::Test
{
protected:
    void SetUp() override
    {
        if (! in_private_network())
            GTEST_SKIP() << "needs a mount namespace of its own (root; tests/net/private_network.sh)";
        setting = program.file ("\\setting");
        ASSERT_EQ (mount ("tmpfs", setting.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=256k"), 0) << errno;
        mounted = true;
        file = local_effect_list_file (false);
        ASSERT_TRUE (save_local_effect_list (ListOf (3), file));
        before = bytesOf (file);
        ASSERT_GT (before.getSize(), 0u);
    }

    void TearDown() override
    {
        if (mounted)
            umount2 (setting.getFullPathName().toRawUTF8(), MNT_DETACH);
    }

    void expectOldFileUntouched()
    {
        EXPECT_TRUE (bytesOf (file) == before);
        // No temporary file is left behind.
        for (auto& f : setting.findChildFiles (juce::File::findFiles, false, "*"))
            EXPECT_TRUE (f == file || f.getFileName() == "filler") << f.getFullPathName();
    }

    ScopedProgramFolder program;
    juce::File setting, file;
    juce::MemoryBlock before;
    bool mounted = false;
};

TEST_F (PresetSaveOnBrokenDisks, AFullDiskLeavesTheOldFileByteIdentical)
{
    fill (setting);
    const ListOf big (200);   // about 300 KB: more than the whole disk
    EXPECT_FALSE (save_local_effect_list (big, file));
    expectOldFileUntouched();

    // With room again, the same save goes through.
    setting.getChildFile ("filler").deleteFile();
    const ListOf small (20);
    EXPECT_TRUE (save_local_effect_list (small, file));
    EXPECT_EQ (bytesOf (file).toString(), local_effect_list_text (small));
}

TEST_F (PresetSaveOnBrokenDisks, AReadOnlyDiskLeavesTheOldFileByteIdentical)
{
    ASSERT_EQ (mount (nullptr, setting.getFullPathName().toRawUTF8(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << errno;
    EXPECT_FALSE (save_local_effect_list (ListOf (10), file));
    expectOldFileUntouched();
}
