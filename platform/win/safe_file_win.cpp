#include "platform/safe_file.h"
#include <windows.h>

namespace platform
{
namespace
{
    bool isMissing (DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

    // What an open handle shows: a file on disk (not a pipe, console or folder) of at most maxBytes.
    FileKind kindOf (HANDLE h, size_t maxBytes, LARGE_INTEGER& size)
    {
        BY_HANDLE_FILE_INFORMATION info {};
        if (GetFileType (h) != FILE_TYPE_DISK || ! GetFileInformationByHandle (h, &info)
            || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
            return FileKind::refused;
        size.LowPart = info.nFileSizeLow;
        size.HighPart = (LONG) info.nFileSizeHigh;
        return (unsigned long long) size.QuadPart <= maxBytes ? FileKind::regular : FileKind::refused;
    }
}

FileKind file_kind (const juce::File& file, size_t maxBytes)
{
    // No access asked for: this only looks (folders open too, links are followed).
    auto h = CreateFileW (file.getFullPathName().toWideCharPointer(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return isMissing (GetLastError()) ? FileKind::missing : FileKind::refused;
    LARGE_INTEGER size {};
    auto kind = kindOf (h, maxBytes, size);
    CloseHandle (h);
    return kind;
}

FileKind read_regular_file (const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes)
{
    bytes.reset();
    auto h = CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return isMissing (GetLastError()) ? FileKind::missing : FileKind::refused;

    LARGE_INTEGER size {};
    auto kind = kindOf (h, maxBytes, size);
    if (kind == FileKind::regular)
    {
        // One byte more than it claims, to notice a file that grows while it is read.
        bytes.setSize ((size_t) size.QuadPart + 1);
        size_t got = 0;
        for (;;)
        {
            DWORD n = 0;
            auto want = (DWORD) juce::jmin<size_t> (bytes.getSize() - got, 1 << 20);
            if (! ReadFile (h, static_cast<char*> (bytes.getData()) + got, want, &n, nullptr))
            {
                kind = FileKind::refused;
                break;
            }
            if (n == 0)
                break;
            got += n;
            if (got == bytes.getSize())
            {
                kind = FileKind::refused;   // longer than it said
                break;
            }
        }
        bytes.setSize (kind == FileKind::regular ? got : 0);
    }
    CloseHandle (h);
    return kind;
}

bool replace_file_safely (const juce::File& file, const void* data, size_t size)
{
    juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temp.getFile());
        if (out.failedToOpen())
            return false;
        if (size > 0 && ! out.write (data, size))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

bool same_file (const juce::File& a, const juce::File& b)
{
    auto identity = [] (const juce::File& f, BY_HANDLE_FILE_INFORMATION& info)
    {
        auto h = CreateFileW (f.getFullPathName().toWideCharPointer(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return false;
        const bool ok = GetFileInformationByHandle (h, &info) != 0;
        CloseHandle (h);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION first {}, second {};
    if (! identity (a, first) || ! identity (b, second))
        return false;
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

bool move_file_over (const juce::File& from, const juce::File& to)
{
    return MoveFileExW (from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
}
