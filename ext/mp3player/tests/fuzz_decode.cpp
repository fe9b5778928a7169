// libFuzzer: the player's Load + decode path over arbitrary bytes: the start check, our
// reader under libmpg123, decoding to the end, and a seek back into the middle.
#include "sound_file.h"
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto* file = fmemopen (const_cast<std::uint8_t*> (data), size, "rb");
    if (file == nullptr)
        return 0;
    auto sound = mp3player::SoundFile::openFile (file);   // owns the file from here
    if (sound == nullptr)
        return 0;
    if (sound->rate() <= 0)
        __builtin_trap();

    std::vector<std::int16_t> frames (512 * 2);
    long total = 0;
    for (int chunk = 0; chunk < 20000; ++chunk)
    {
        const long got = sound->decode (frames.data(), 512);
        if (got < 0 || got > 512)
            __builtin_trap();
        if (got == 0)
            break;
        total += got;
    }
    if (! sound->ended() && total > 0)
        return 0;   // bounded: an endless stream is cut off, not an error
    if (sound->seekFrames (total / 2))
        sound->decode (frames.data(), 512);
    return 0;
}
