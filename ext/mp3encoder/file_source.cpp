#include "file_source.h"
#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace mp3encoder
{
#ifdef _WIN32
// "N": not inherited by processes the host starts.
std::FILE* open_for_reading (const char* path)   { return std::fopen (path, "rbN"); }
std::FILE* create_for_writing (const char* path) { return std::fopen (path, "wbN"); }

bool seek_file (std::FILE* file, std::uint64_t offset) { return _fseeki64 (file, (__int64) offset, SEEK_SET) == 0; }

namespace
{
    bool identify (const char* path, BY_HANDLE_FILE_INFORMATION& info)
    {
        const auto handle = CreateFileA (path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return false;
        const bool ok = GetFileInformationByHandle (handle, &info) != 0;
        CloseHandle (handle);
        return ok;
    }
}

bool same_existing_file (const char* a, const char* b)
{
    BY_HANDLE_FILE_INFORMATION x {}, y {};
    return identify (a, x) && identify (b, y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber
           && x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

FileSource::FileSource (std::FILE* f) : file (f)
{
    if (_fseeki64 (file, 0, SEEK_END) == 0)
        length = (std::uint64_t) std::max<__int64> (0, _ftelli64 (file));
    seek (0);
}
#else
// "e": close-on-exec.
std::FILE* open_for_reading (const char* path)   { return std::fopen (path, "rbe"); }
std::FILE* create_for_writing (const char* path) { return std::fopen (path, "wbe"); }

bool seek_file (std::FILE* file, std::uint64_t offset) { return fseeko (file, (off_t) offset, SEEK_SET) == 0; }

bool same_existing_file (const char* a, const char* b)
{
    struct stat x {}, y {};
    return stat (a, &x) == 0 && stat (b, &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

FileSource::FileSource (std::FILE* f) : file (f)
{
    struct stat info {};
    if (fstat (fileno (file), &info) == 0 && S_ISREG (info.st_mode))
        length = (std::uint64_t) info.st_size;
    seek (0);
}
#endif

std::size_t FileSource::read (void* destination, std::size_t bytes)
{
    return std::fread (destination, 1, bytes, file);
}
}
