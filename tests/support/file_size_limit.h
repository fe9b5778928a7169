#pragma once
// A full disk, as far as this process can tell (Linux): writes past a size fail (RLIMIT_FSIZE,
// with SIGXFSZ ignored, so the write reports the error instead of ending the process). The
// limit holds for the whole process while the object lives.
#include <cstdint>

class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (std::uint64_t bytes);
    ~ScopedFileSizeLimit();

    ScopedFileSizeLimit (const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator= (const ScopedFileSizeLimit&) = delete;

private:
    std::uint64_t previousLimit = 0;
    void (*previousHandler) (int) = nullptr;
};
