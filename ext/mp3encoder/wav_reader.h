#pragma once
// The encoder's WAV reader: RIFF and RF64 files of 16-bit PCM, mono or stereo. Unknown
// chunks are skipped; a data size of 0 or one that runs past the end of the file means "up to
// the end of the file", so a take left behind by a crash (header never finished) still reads.
// Sizes in the header only move the read position: nothing is allocated from them.
#include <cstddef>
#include <cstdint>

namespace mp3encoder
{
// Where the bytes come from: a file, or memory (tests, fuzzing).
class ByteSource
{
public:
    virtual ~ByteSource() = default;
    virtual bool seek (std::uint64_t offset) = 0;
    // Bytes read; fewer than asked at the end. failed() tells a read error from the end.
    virtual std::size_t read (void* destination, std::size_t bytes) = 0;
    virtual bool failed() const = 0;
    virtual std::uint64_t size() const = 0;
};

class MemorySource final : public ByteSource
{
public:
    MemorySource (const void* data, std::size_t bytes) : bytes ((const unsigned char*) data), length (bytes) {}
    bool seek (std::uint64_t offset) override;
    std::size_t read (void* destination, std::size_t count) override;
    bool failed() const override { return false; }
    std::uint64_t size() const override { return length; }

private:
    const unsigned char* bytes;
    std::size_t length, position = 0;
};

enum class WavStatus
{
    ok,
    unreadable,    // the source failed while the header was read
    notWav,        // no RIFF/RF64 WAVE header, no fmt or no data chunk
    unsupported    // a WAV, but not 16-bit PCM with one or two channels
};

struct WavLayout
{
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int formatTag = 0;            // 1 PCM (also for WAVE_FORMAT_EXTENSIBLE with PCM inside)
    std::uint64_t dataOffset = 0;
    std::uint64_t frames = 0;     // whole sample frames available to read
};

WavStatus read_wav_header (ByteSource& source, WavLayout& layout);

// Reads up to maxFrames frames of interleaved 16-bit samples from the source's current position.
// Returns the frames read (fewer at the end of the data); -1 after a read error.
long read_wav_frames (ByteSource& source, const WavLayout& layout, std::int16_t* destination, long maxFrames);
}
