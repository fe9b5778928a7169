// libFuzzer: the encoder's WAV reader over arbitrary bytes, header and samples.
#include "wav_reader.h"
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    mp3encoder::MemorySource source (data, size);
    mp3encoder::WavLayout layout;
    if (mp3encoder::read_wav_header (source, layout) != mp3encoder::WavStatus::ok)
        return 0;
    if (layout.frames > size || layout.dataOffset > size)
        __builtin_trap();   // the layout never claims more than the bytes hold

    std::vector<std::int16_t> frames (1152 * 2);
    // As the encoder reads: never more than the layout's frames.
    std::uint64_t left = layout.frames;
    while (left > 0)
    {
        const long want = left < 1152 ? (long) left : 1152;
        const long got = mp3encoder::read_wav_frames (source, layout, frames.data(), want);
        if (got < 0 || got > want)
            __builtin_trap();
        if (got < want)
            break;
        left -= (std::uint64_t) got;
    }
    return 0;
}
