#pragma once
// Files for the encoder: opened by the path text the caller gives (the ANSI code page on
// Windows, UTF-8 elsewhere), never inherited by child processes.
#include "wav_reader.h"
#include <cstdio>

namespace mp3encoder
{
std::FILE* open_for_reading (const char* path);
std::FILE* create_for_writing (const char* path);   // truncates an existing file

// True when both paths name one existing file (also through links or another spelling).
bool same_existing_file (const char* a, const char* b);

bool seek_file (std::FILE* file, std::uint64_t offset);

// Reads a WAV file through the WAV reader.
class FileSource final : public ByteSource
{
public:
    explicit FileSource (std::FILE* f);
    bool seek (std::uint64_t offset) override { return seek_file (file, offset); }
    std::size_t read (void* destination, std::size_t bytes) override;
    bool failed() const override { return std::ferror (file) != 0; }
    std::uint64_t size() const override { return length; }

private:
    std::FILE* file;
    std::uint64_t length = 0;
};
}
