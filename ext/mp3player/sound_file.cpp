#include "sound_file.h"
#include <mpg123.h>
#include <cstring>

namespace mp3player
{
namespace
{
    bool seek_to (std::FILE* f, std::int64_t offset, int whence)
    {
#ifdef _WIN32
        return _fseeki64 (f, offset, whence) == 0;
#else
        return fseeko (f, (off_t) offset, whence) == 0;
#endif
    }

    std::int64_t tell (std::FILE* f)
    {
#ifdef _WIN32
        return _ftelli64 (f);
#else
        return (std::int64_t) ftello (f);
#endif
    }

    // The reader libmpg123 calls instead of its own file access.
    ssize_t read_callback (void* handle, void* buffer, size_t bytes)
    {
        auto* f = (std::FILE*) handle;
        const auto got = std::fread (buffer, 1, bytes, f);
        return got == 0 && std::ferror (f) ? -1 : (ssize_t) got;
    }

    off_t seek_callback (void* handle, off_t offset, int whence)
    {
        auto* f = (std::FILE*) handle;
        if (! seek_to (f, (std::int64_t) offset, whence))
            return (off_t) -1;
        return (off_t) tell (f);
    }

    bool valid_frame_header (const unsigned char* h)
    {
        const unsigned version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3;
        const unsigned bitrate = h[2] >> 4, rate = (h[2] >> 2) & 3, emphasis = h[3] & 3;
        return h[0] == 0xFF && (h[1] & 0xE0) == 0xE0 && version != 1 && layer != 0
               && bitrate != 15 && rate != 3 && emphasis != 2;
    }

    // Padding allowed between the tags and the first frame, and the most tags in a row.
    const int maxPadding = 65536;
    const int maxTags = 8;

    const long rates[] = { 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000 };
}

bool starts_like_mpeg_audio (std::FILE* f)
{
    std::int64_t position = 0;
    for (int tag = 0; tag <= maxTags; ++tag)
    {
        unsigned char id3[10];
        if (! seek_to (f, position, SEEK_SET) || std::fread (id3, 1, sizeof id3, f) != sizeof id3)
            return false;
        if (std::memcmp (id3, "ID3", 3) != 0)
            break;
        // Syncsafe size (7 bits a byte) plus the header, and the footer when flagged.
        if ((id3[6] | id3[7] | id3[8] | id3[9]) & 0x80)
            return false;
        const std::int64_t size = ((std::int64_t) id3[6] << 21) | (id3[7] << 14) | (id3[8] << 7) | id3[9];
        position += 10 + size + ((id3[5] & 0x10) ? 10 : 0);
    }

    if (! seek_to (f, position, SEEK_SET))
        return false;
    int c = 0, zeros = 0;
    while ((c = std::fgetc (f)) == 0 && zeros < maxPadding)
        ++zeros;
    unsigned char header[4] = { (unsigned char) c };
    return c != EOF && std::fread (header + 1, 1, 3, f) == 3 && valid_frame_header (header);
}

std::unique_ptr<SoundFile> SoundFile::open (const PathChar* path)
{
    if (path == nullptr || path[0] == 0)
        return nullptr;
#ifdef _WIN32
    auto* f = _wfopen (path, L"rbN");   // not inherited by child processes
#else
    auto* f = std::fopen (path, "rbe");  // close-on-exec
#endif
    return f != nullptr ? openFile (f) : nullptr;
}

std::unique_ptr<SoundFile> SoundFile::openFile (std::FILE* f)
{
    std::unique_ptr<SoundFile> sound (new SoundFile());
    sound->file = f;
    if (f == nullptr || ! starts_like_mpeg_audio (f) || ! seek_to (f, 0, SEEK_SET))
        return nullptr;

    int error = 0;
    auto* mh = mpg123_new (nullptr, &error);
    if (mh == nullptr)
        return nullptr;
    sound->decoder = mh;

    // Quiet, stereo out, ID3v2 skipped by its size, no searching for frames after damage and
    // no streams glued together from different formats: any of these ends the sound instead.
    mpg123_param (mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_SKIP_ID3V2
                                         | MPG123_NO_RESYNC | MPG123_NO_FRANKENSTEIN | MPG123_GAPLESS, 0);
    mpg123_format_none (mh);
    for (auto r : rates)
        mpg123_format (mh, r, MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_replace_reader_handle (mh, read_callback, seek_callback, nullptr) != MPG123_OK
        || mpg123_open_handle (mh, f) != MPG123_OK)
        return nullptr;

    int channels = 0, encoding = 0;
    if (mpg123_getformat (mh, &sound->sampleRate, &channels, &encoding) != MPG123_OK
        || channels != 2 || encoding != MPG123_ENC_SIGNED_16 || sound->sampleRate <= 0)
        return nullptr;
    return sound;
}

SoundFile::~SoundFile()
{
    if (decoder != nullptr)
    {
        mpg123_close (decoder);
        mpg123_delete (decoder);
    }
    if (file != nullptr)
        std::fclose (file);
}

long SoundFile::decode (std::int16_t* destination, long maxFrames)
{
    if (finished || maxFrames <= 0)
        return 0;

    size_t bytes = 0;
    const int result = mpg123_read (decoder, (unsigned char*) destination, (size_t) maxFrames * 4, &bytes);
    const long frames = (long) (bytes / 4);
    if (result == MPG123_OK && frames > 0)
        return frames;

    // The end, an error, or a new format in the middle of the stream: the sound is over.
    finished = true;
    return result == MPG123_DONE || result == MPG123_OK ? frames : 0;
}

std::int64_t SoundFile::lengthFrames() const
{
    const auto n = mpg123_length (decoder);
    return n < 0 ? -1 : (std::int64_t) n;
}

std::int64_t SoundFile::positionFrames() const
{
    const auto n = mpg123_tell (decoder);
    return n < 0 ? 0 : (std::int64_t) n;
}

bool SoundFile::seekFrames (std::int64_t frame)
{
    if (frame < 0)
        frame = 0;
    if (mpg123_seek (decoder, (off_t) frame, SEEK_SET) < 0)
    {
        finished = true;
        return false;
    }
    finished = false;
    return true;
}
}
