#include "support/recorder_test_support.h"
#include "support/program_folder.h"

bool FrameCounter::waitForMore (std::uint64_t atLeast, int timeoutMs)
{
    const auto from = frames.load();
    return run_until ([&]
                      {
        const auto more = frames.load() - from;
        const auto phase = more % 16384;
        return more >= atLeast && phase > 1000 && phase < 15384; },
                      timeoutMs);
}

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
    bool set_immutable (const juce::File& folder, bool on)
    {
        const int fd = open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok)
        {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close (fd);
        return ok;
    }

    bool can_create_in (const juce::File& folder)
    {
        auto probe = folder.getChildFile ("probe");
        const bool created = probe.create().wasOk() && probe.existsAsFile();
        probe.deleteFile();
        return created;
    }
}

ScopedUnwritableFolder::ScopedUnwritableFolder (const juce::File& folderToLock) : folder (folderToLock)
{
    folder.setReadOnly (true);
    if (can_create_in (folder))   // root ignores the mode bits
        immutable = set_immutable (folder, true);
    ready = ! can_create_in (folder);
}

ScopedUnwritableFolder::~ScopedUnwritableFolder()
{
    if (immutable)
        set_immutable (folder, false);
    folder.setReadOnly (false);
}
#else
ScopedUnwritableFolder::ScopedUnwritableFolder (const juce::File& folderToLock) : folder (folderToLock)
{
}
ScopedUnwritableFolder::~ScopedUnwritableFolder() = default;
#endif
