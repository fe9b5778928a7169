#include "wav_reader.h"
#include <algorithm>
#include <cstring>

namespace mp3encoder
{
namespace
{
    std::uint32_t le16 (const unsigned char* p) { return (std::uint32_t) p[0] | ((std::uint32_t) p[1] << 8); }
    std::uint32_t le32 (const unsigned char* p) { return le16 (p) | (le16 (p + 2) << 16); }
    std::uint64_t le64 (const unsigned char* p) { return le32 (p) | ((std::uint64_t) le32 (p + 4) << 32); }

    bool is_id (const unsigned char* p, const char* id) { return std::memcmp (p, id, 4) == 0; }

    // The tail of every KSDATAFORMAT_SUBTYPE_* GUID; the first two bytes carry the format tag.
    const unsigned char subtypeTail[14] = { 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                            0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71 };

    const int formatPcm = 1;
    const int formatExtensible = 0xFFFE;

    // Plenty for real files (fmt, fact, LIST, JUNK, bext ...), and it bounds the walk over a
    // file made of nothing but tiny chunks.
    const int maxChunksBeforeData = 4096;

    // Reads exactly `bytes` or reports why not.
    enum class Got { all, end, error };
    Got read_exactly (ByteSource& source, void* destination, std::size_t bytes)
    {
        const auto got = source.read (destination, bytes);
        if (got == bytes)
            return Got::all;
        return source.failed() ? Got::error : Got::end;
    }
}

bool MemorySource::seek (std::uint64_t offset)
{
    position = (std::size_t) std::min<std::uint64_t> (offset, length);
    return true;
}

std::size_t MemorySource::read (void* destination, std::size_t count)
{
    const auto n = std::min (count, length - position);
    if (n > 0)
        std::memcpy (destination, bytes + position, n);
    position += n;
    return n;
}

WavStatus read_wav_header (ByteSource& source, WavLayout& layout)
{
    layout = {};
    const auto fileSize = source.size();

    unsigned char riff[12];
    if (! source.seek (0))
        return WavStatus::unreadable;
    switch (read_exactly (source, riff, sizeof riff))
    {
        case Got::error: return WavStatus::unreadable;
        case Got::end:   return WavStatus::notWav;
        case Got::all:   break;
    }
    const bool rf64 = is_id (riff, "RF64");
    if (! (is_id (riff, "RIFF") || rf64) || ! is_id (riff + 8, "WAVE"))
        return WavStatus::notWav;

    bool haveFormat = false, haveDs64 = false;
    std::uint64_t ds64DataSize = 0;
    int blockAlign = 0;
    std::uint64_t position = 12;

    for (int chunk = 0; chunk < maxChunksBeforeData; ++chunk)
    {
        unsigned char header[8];
        if (! source.seek (position))
            return WavStatus::unreadable;
        const auto got = read_exactly (source, header, sizeof header);
        if (got == Got::error)
            return WavStatus::unreadable;
        if (got == Got::end)
            return WavStatus::notWav;   // no data chunk before the end

        const std::uint64_t size = le32 (header + 4);
        const std::uint64_t body = position + 8;

        if (is_id (header, "ds64") && rf64)
        {
            unsigned char ds64[24];
            if (size >= sizeof ds64)
            {
                const auto g = read_exactly (source, ds64, sizeof ds64);
                if (g == Got::error)
                    return WavStatus::unreadable;
                if (g == Got::all)
                {
                    ds64DataSize = le64 (ds64 + 8);
                    haveDs64 = true;
                }
            }
        }
        else if (is_id (header, "fmt "))
        {
            unsigned char fmt[40] = {};
            const auto want = (std::size_t) std::min<std::uint64_t> (size, sizeof fmt);
            if (want < 16)
                return WavStatus::notWav;
            const auto g = read_exactly (source, fmt, want);
            if (g == Got::error)
                return WavStatus::unreadable;
            if (g == Got::end)
                return WavStatus::notWav;

            layout.formatTag = (int) le16 (fmt);
            layout.channels = (int) le16 (fmt + 2);
            layout.sampleRate = (int) std::min<std::uint32_t> (le32 (fmt + 4), 0x7fffffff);
            blockAlign = (int) le16 (fmt + 12);
            layout.bitsPerSample = (int) le16 (fmt + 14);
            if (layout.formatTag == formatExtensible)
                layout.formatTag = (want >= 40 && std::memcmp (fmt + 26, subtypeTail, sizeof subtypeTail) == 0)
                                       ? (int) le16 (fmt + 24) : 0;
            haveFormat = true;
        }
        else if (is_id (header, "data"))
        {
            if (! haveFormat)
                return WavStatus::notWav;
            if (layout.formatTag != formatPcm || layout.bitsPerSample != 16
                || layout.channels < 1 || layout.channels > 2 || blockAlign != layout.channels * 2
                || layout.sampleRate < 8000 || layout.sampleRate > 192000)
                return WavStatus::unsupported;

            // 0xFFFFFFFF in an RF64 file: the real size is in ds64. Zero, or more than the file
            // holds: the writer never finished the header, so the data runs to the end.
            std::uint64_t declared = size;
            if (rf64 && size == 0xFFFFFFFFu)
                declared = haveDs64 ? ds64DataSize : 0;
            const auto available = fileSize > body ? fileSize - body : 0;
            const auto bytes = (declared == 0 || declared > available) ? available : declared;

            layout.dataOffset = body;
            layout.frames = bytes / (std::uint64_t) blockAlign;
            return source.seek (body) ? WavStatus::ok : WavStatus::unreadable;
        }

        position = body + size + (size & 1);
        if (position >= fileSize)
            return WavStatus::notWav;
    }
    return WavStatus::notWav;
}

long read_wav_frames (ByteSource& source, const WavLayout& layout, std::int16_t* destination, long maxFrames)
{
    if (maxFrames <= 0 || layout.channels < 1)
        return 0;
    const auto frameBytes = (std::size_t) layout.channels * 2;
    auto* bytes = (unsigned char*) destination;
    const auto got = source.read (bytes, (std::size_t) maxFrames * frameBytes);
    if (source.failed())
        return -1;

    const auto frames = (long) (got / frameBytes);
    // The file is little-endian; convert in place (a no-op on little-endian machines).
    for (long i = 0; i < frames * layout.channels; ++i)
        destination[i] = (std::int16_t) (std::uint16_t) le16 (bytes + 2 * i);
    return frames;
}
}
