#pragma once
// One MP3 sound file being decoded: opened through our own file reader (wide paths on
// Windows, UTF-8 on Linux) and decoded by libmpg123 to 16-bit stereo at the file's own rate.
// Whatever goes wrong while decoding ends the sound; nothing is ever thrown or printed.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

struct mpg123_handle_struct;

namespace mp3player
{
#ifdef _WIN32
using PathChar = wchar_t;   // UTF-16, as the panel passes it
#else
using PathChar = char;      // UTF-8
#endif

// True when the bytes at the start of a file look like MPEG audio: optional ID3v2 tags (which
// are skipped by their sizes, never read), optional zero padding, then a valid frame header.
// RIFF/WAV files, text and other junk are refused here, before any decoding, so they stay
// silent instead of being searched for something that happens to look like a frame.
bool starts_like_mpeg_audio (std::FILE* file);

class SoundFile
{
public:
    ~SoundFile();

    // Opens and checks the file and reads its first frame. Null when it cannot be opened or
    // is not MPEG audio.
    static std::unique_ptr<SoundFile> open (const PathChar* path);
    // The same over a file already opened (fuzzing, tests); takes ownership.
    static std::unique_ptr<SoundFile> openFile (std::FILE* file);

    long rate() const { return sampleRate; }
    static constexpr int channels = 2;   // mono files are decoded to both channels

    // Decodes up to maxFrames interleaved stereo frames. 0 once the sound has ended: at its
    // end, after a decoding error or when the format changes inside the stream.
    long decode (std::int16_t* destination, long maxFrames);
    bool ended() const { return finished; }

    std::int64_t lengthFrames() const;     // -1 when unknown
    std::int64_t positionFrames() const;
    bool seekFrames (std::int64_t frame);  // also restarts a sound that had ended

private:
    SoundFile() = default;
    std::FILE* file = nullptr;
    mpg123_handle_struct* decoder = nullptr;
    long sampleRate = 0;
    bool finished = false;

    SoundFile (const SoundFile&) = delete;
    SoundFile& operator= (const SoundFile&) = delete;
};
}
