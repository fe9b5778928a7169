#include "platform/safe_file.h"
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{
namespace
{
    bool isMissing (int error) { return error == ENOENT || error == ENOTDIR; }

    // The file a write through `path` reaches: symbolic links followed to their end, so a
    // link to nothing leads to the file a write would create. Empty for a loop of links.
    std::string throughLinks (std::string path)
    {
        for (int hops = 0; hops < 40; ++hops)
        {
            char target[PATH_MAX];
            auto n = readlink (path.c_str(), target, sizeof (target));
            if (n < 0 || (size_t) n >= sizeof (target))
                return path;   // not a link (or nothing there): this is the file
            std::string next (target, (size_t) n);
            if (next.front() != '/')
                next = path.substr (0, path.find_last_of ('/') + 1) + next;
            path = next;
        }
        return {};
    }

    bool writeAll (int fd, const void* data, size_t size)
    {
        auto* bytes = static_cast<const char*> (data);
        size_t done = 0;
        while (done < size)
        {
            auto n = pwrite (fd, bytes + done, size - done, (off_t) done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += (size_t) n;
        }
        return true;
    }

    // A file that was not there: made with the usual permissions, gone again on failure.
    bool writeNewFile (const std::string& path, const void* data, size_t size)
    {
        auto fd = open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0)
            return false;
        bool ok = writeAll (fd, data, size) && fsync (fd) == 0;
        ok = close (fd) == 0 && ok;
        if (! ok)
            unlink (path.c_str());
        return ok;
    }

    // A new file beside the old one, given the old one's owner and permissions, renamed over
    // it: readers see the old bytes or the new ones, never a mix. False (and nothing changed)
    // where the folder takes no new file or the owner cannot be given to it.
    bool replaceByRename (const std::string& path, const struct stat& old, const void* data, size_t size)
    {
        auto slash = path.find_last_of ('/');
        auto temp = path.substr (0, slash + 1) + "." + path.substr (slash + 1) + ".XXXXXX";
        auto fd = mkostemp (temp.data(), O_CLOEXEC);
        if (fd < 0)
            return false;

        bool sameOwner = old.st_uid == geteuid() && old.st_gid == getegid();
        bool ok = writeAll (fd, data, size)
               && (sameOwner || fchown (fd, old.st_uid, old.st_gid) == 0)
               && fchmod (fd, old.st_mode & 07777) == 0
               && fsync (fd) == 0;
        ok = close (fd) == 0 && ok;
        ok = ok && rename (temp.c_str(), path.c_str()) == 0;
        if (! ok)
            unlink (temp.c_str());
        return ok;
    }

    // The same file rewritten: owner, permissions and other hard links stay as they are.
    // Room for the new size is taken first, so a full disk fails before a byte changes.
    bool rewriteInPlace (const std::string& path, const struct stat& old, const void* data, size_t size)
    {
        auto fd = open (path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return false;
        bool ok = true;
        if ((off_t) size > old.st_size)
        {
            auto r = posix_fallocate (fd, 0, (off_t) size);
            ok = r == 0 || r == EOPNOTSUPP || r == EINVAL;   // some file systems cannot say in advance
        }
        ok = ok && writeAll (fd, data, size) && ftruncate (fd, (off_t) size) == 0 && fsync (fd) == 0;
        return close (fd) == 0 && ok;
    }
}

FileKind file_kind (const juce::File& file, size_t maxBytes)
{
    struct stat st {};
    if (stat (file.getFullPathName().toRawUTF8(), &st) != 0)
        return isMissing (errno) ? FileKind::missing : FileKind::refused;
    return S_ISREG (st.st_mode) && (unsigned long long) st.st_size <= maxBytes ? FileKind::regular : FileKind::refused;
}

FileKind read_regular_file (const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    auto kind = file_kind (file, maxBytes);
    if (kind != FileKind::regular)
        return kind;

    // Non-blocking, and checked again once open: what is there may have changed since.
    auto fd = open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return isMissing (errno) ? FileKind::missing : FileKind::refused;

    struct stat st {};
    kind = fstat (fd, &st) == 0 && S_ISREG (st.st_mode) && (unsigned long long) st.st_size <= maxBytes
               ? FileKind::regular
               : FileKind::refused;

    // One byte more than it claims, to notice a file that grows while it is read.
    size_t got = 0;
    if (kind == FileKind::regular)
        bytes.setSize ((size_t) st.st_size + 1);
    while (kind == FileKind::regular)
    {
        if (got == bytes.getSize())
        {
            if (got > maxBytes)
            {
                kind = FileKind::refused;
                break;
            }
            bytes.setSize (juce::jmin (got * 2, maxBytes + 1));
        }
        auto n = read (fd, static_cast<char*> (bytes.getData()) + got, bytes.getSize() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            kind = FileKind::refused;
        if (n <= 0)
            break;
        got += (size_t) n;
    }
    close (fd);

    if (kind == FileKind::regular)
        bytes.setSize (got);
    else
        bytes.reset();
    return kind;
}

bool replace_file_safely (const juce::File& file, const void* data, size_t size)
{
    auto path = throughLinks (file.getFullPathName().toStdString());
    if (path.empty())
        return false;

    struct stat st {};
    if (stat (path.c_str(), &st) != 0)
        return errno == ENOENT && writeNewFile (path, data, size);

    // Never anything but a regular file, and a read-only one stays as it is.
    if (! S_ISREG (st.st_mode) || faccessat (AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return false;

    // A file with other names keeps them: it is rewritten where it stands.
    if (st.st_nlink == 1 && replaceByRename (path, st, data, size))
        return true;
    return rewriteInPlace (path, st, data, size);
}

bool same_file (const juce::File& a, const juce::File& b)
{
    struct stat first = {}, second = {};
    if (stat (a.getFullPathName().toRawUTF8(), &first) != 0 || stat (b.getFullPathName().toRawUTF8(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool move_file_over (const juce::File& from, const juce::File& to)
{
    return rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}
}
