#pragma once
// Helpers shared by the tests of our two MP3 libraries (encoder and player), on both builds:
// loading a library by path, test signals, WAV files written byte by byte, MP3 made and
// decoded with LAME and libmpg123, levels, temporary folders and open-file counts.
#include <cstdint>
#include <string>
#include <vector>

namespace mp3test
{
using Bytes = std::vector<unsigned char>;
using Samples = std::vector<std::int16_t>;   // interleaved

// A library loaded at run time (dlopen / LoadLibraryW), as the panel loads it.
class Library
{
public:
    explicit Library (const std::string& path);
    ~Library() { unload(); }
    bool loaded() const { return handle != nullptr; }
    void* find (const char* name) const;
    void unload();

    template <typename Fn> Fn get (const char* name) const { return reinterpret_cast<Fn> (find (name)); }

private:
    void* handle = nullptr;
    Library (const Library&) = delete;
    Library& operator= (const Library&) = delete;
};

// A path of the build tree as this build's programs see it (Wine: "Z:\..." ).
std::string native_path (const std::string& buildPath);

// A sine tone, `amplitude` of full scale; a second channel carries 1.5 times the frequency.
Samples tone (int rate, int channels, double seconds, double hz, double amplitude);

// A canonical 16-bit PCM WAV file.
Bytes wav_file (const Samples& samples, int rate, int channels);

// Little-endian pieces for building unusual WAV files by hand.
void put16 (Bytes& b, unsigned v);
void put32 (Bytes& b, std::uint32_t v);
void put64 (Bytes& b, std::uint64_t v);
void put_id (Bytes& b, const char* id);
void put_chunk (Bytes& b, const char* id, const Bytes& body);   // with the pad byte
Bytes fmt_chunk_body (int formatTag, int channels, int rate, int bits);
Bytes sample_bytes (const Samples& samples);

// MP3 of the samples with LAME at VBR quality 2.
Bytes mp3_file (const Samples& samples, int rate, int channels);

struct Decoded
{
    bool ok = false;
    int rate = 0, channels = 0;
    long encoderDelay = -1, encoderPadding = -1;   // from the LAME tag; -1 without one
    Samples samples;
    long frames() const { return channels > 0 ? (long) (samples.size() / (size_t) channels) : 0; }
};
Decoded decode_mp3 (const Bytes& mp3);   // gapless: the LAME tag's delay and padding removed

// RMS level of one channel in dB relative to full scale (-inf for silence).
double level_db (const std::int16_t* samples, size_t frames, int channels, int channel);
// Zero crossings per second of one channel while it sounds: twice the frequency of a pure
// tone. Runs of digital silence (a sink that ran dry on a loaded machine) count as no time.
double crossings_per_second (const std::int16_t* samples, size_t frames, int channels, int channel, int rate);

bool write_file (const std::string& path, const Bytes& bytes);
Bytes read_file (const std::string& path);
bool file_exists (const std::string& path);
bool remove_file (const std::string& path);   // false also when the file is still open (Windows)

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    std::string path (const std::string& name) const;   // folder + separator + name
    const std::string& folder() const { return root; }

private:
    std::string root;
};

// Open file descriptors of this process (Linux); -1 where that cannot be counted.
int open_file_count();
// Open file descriptors of this process on files inside a folder (Linux); -1 elsewhere.
int open_files_under (const std::string& folder);
}
