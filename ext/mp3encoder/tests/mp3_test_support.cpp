#include "mp3_test_support.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace mp3test
{
#ifdef _WIN32
Library::Library (const std::string& path)
{
    const auto wide = fs::u8path (path).wstring();
    handle = (void*) LoadLibraryW (wide.c_str());
}

void* Library::find (const char* name) const
{
    return handle != nullptr ? (void*) GetProcAddress ((HMODULE) handle, name) : nullptr;
}

void Library::unload()
{
    if (handle != nullptr)
        FreeLibrary ((HMODULE) handle);
    handle = nullptr;
}

std::string native_path (const std::string& buildPath)
{
    if (buildPath.empty() || buildPath[0] != '/')
        return buildPath;
    std::string path = "Z:" + buildPath;
    for (auto& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

int open_file_count() { return -1; }
int open_files_under (const std::string&) { return -1; }
#else
Library::Library (const std::string& path) : handle (dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

void* Library::find (const char* name) const { return handle != nullptr ? dlsym (handle, name) : nullptr; }

void Library::unload()
{
    if (handle != nullptr)
        dlclose (handle);
    handle = nullptr;
}

std::string native_path (const std::string& buildPath) { return buildPath; }

int open_file_count()
{
    int count = 0;
    if (auto* dir = opendir ("/proc/self/fd"))
    {
        while (readdir (dir) != nullptr)
            ++count;
        closedir (dir);
        return count;
    }
    return -1;
}

int open_files_under (const std::string& folder)
{
    int count = 0;
    auto* dir = opendir ("/proc/self/fd");
    if (dir == nullptr)
        return -1;
    while (auto* entry = readdir (dir))
    {
        char target[4096];
        const auto link = "/proc/self/fd/" + std::string (entry->d_name);
        const auto n = readlink (link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string (target, (size_t) n).rfind (folder, 0) == 0)
            ++count;
    }
    closedir (dir);
    return count;
}
#endif

Samples tone (int rate, int channels, double seconds, double hz, double amplitude)
{
    const auto frames = (size_t) std::lround (seconds * rate);
    Samples s (frames * (size_t) channels);
    const double twoPi = 6.283185307179586;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * (size_t) channels + (size_t) c] = (std::int16_t) std::lround (
                amplitude * 32767.0 * std::sin (twoPi * hz * (c == 0 ? 1.0 : 1.5) * (double) i / rate));
    return s;
}

void put16 (Bytes& b, unsigned v)
{
    b.push_back ((unsigned char) (v & 0xff));
    b.push_back ((unsigned char) ((v >> 8) & 0xff));
}

void put32 (Bytes& b, std::uint32_t v)
{
    put16 (b, v & 0xffff);
    put16 (b, v >> 16);
}

void put64 (Bytes& b, std::uint64_t v)
{
    put32 (b, (std::uint32_t) v);
    put32 (b, (std::uint32_t) (v >> 32));
}

void put_id (Bytes& b, const char* id) { b.insert (b.end(), id, id + 4); }

void put_chunk (Bytes& b, const char* id, const Bytes& body)
{
    put_id (b, id);
    put32 (b, (std::uint32_t) body.size());
    b.insert (b.end(), body.begin(), body.end());
    if (body.size() % 2 != 0)
        b.push_back (0);
}

Bytes fmt_chunk_body (int formatTag, int channels, int rate, int bits)
{
    Bytes f;
    const unsigned align = (unsigned) (channels * bits / 8);
    put16 (f, (unsigned) formatTag);
    put16 (f, (unsigned) channels);
    put32 (f, (std::uint32_t) rate);
    put32 (f, (std::uint32_t) rate * align);
    put16 (f, align);
    put16 (f, (unsigned) bits);
    return f;
}

Bytes sample_bytes (const Samples& samples)
{
    Bytes b;
    b.reserve (samples.size() * 2);
    for (auto s : samples)
        put16 (b, (unsigned) (std::uint16_t) s);
    return b;
}

Bytes wav_file (const Samples& samples, int rate, int channels)
{
    const auto data = sample_bytes (samples);
    Bytes body;
    put_id (body, "WAVE");
    put_chunk (body, "fmt ", fmt_chunk_body (1, channels, rate, 16));
    put_chunk (body, "data", data);
    Bytes file;
    put_chunk (file, "RIFF", body);
    return file;
}

Bytes mp3_file (const Samples& samples, int rate, int channels)
{
    Bytes out;
    auto* lame = lame_init();
    lame_set_num_channels (lame, channels);
    lame_set_in_samplerate (lame, rate);
    lame_set_VBR (lame, vbr_default);
    lame_set_VBR_quality (lame, 2.0f);
    lame_set_write_id3tag_automatic (lame, 0);
    if (lame_init_params (lame) < 0)
    {
        lame_close (lame);
        return out;
    }
    const int frames = (int) (samples.size() / (size_t) channels);
    std::vector<unsigned char> buffer ((size_t) frames * 5 / 4 + 7200);
    int n = channels == 2 ? lame_encode_buffer_interleaved (lame, const_cast<short*> (samples.data()), frames, buffer.data(), (int) buffer.size())
                          : lame_encode_buffer (lame, samples.data(), samples.data(), frames, buffer.data(), (int) buffer.size());
    if (n > 0)
        out.insert (out.end(), buffer.begin(), buffer.begin() + n);
    n = lame_encode_flush (lame, buffer.data(), (int) buffer.size());
    if (n > 0)
        out.insert (out.end(), buffer.begin(), buffer.begin() + n);
    const auto tag = lame_get_lametag_frame (lame, buffer.data(), buffer.size());
    if (tag > 0 && tag <= out.size())
        std::copy (buffer.begin(), buffer.begin() + (long) tag, out.begin());
    lame_close (lame);
    return out;
}

Decoded decode_mp3 (const Bytes& mp3)
{
    Decoded d;
    mpg123_init();
    int error = 0;
    auto* mh = mpg123_new (nullptr, &error);
    if (mh == nullptr)
        return d;
    mpg123_param (mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_format_none (mh);
    for (long rate : { 8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L })
        mpg123_format (mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_open_feed (mh) == MPG123_OK && mpg123_feed (mh, mp3.data(), mp3.size()) == MPG123_OK)
    {
        std::vector<unsigned char> buffer (1 << 16);
        for (;;)
        {
            size_t done = 0;
            const int r = mpg123_read (mh, buffer.data(), buffer.size(), &done);
            const auto* p = (const std::int16_t*) buffer.data();
            d.samples.insert (d.samples.end(), p, p + done / 2);
            if (r == MPG123_NEW_FORMAT)
            {
                long rate = 0;
                int channels = 0, encoding = 0;
                mpg123_getformat (mh, &rate, &channels, &encoding);
                d.rate = (int) rate;
                d.channels = channels;
                continue;
            }
            if (r == MPG123_NEED_MORE || r == MPG123_DONE)
            {
                d.ok = d.channels > 0;
                break;
            }
            if (r != MPG123_OK)
                break;
        }
        long value = 0;
        double unused = 0;
        if (mpg123_getstate (mh, MPG123_ENC_DELAY, &value, &unused) == MPG123_OK)
            d.encoderDelay = value;
        if (mpg123_getstate (mh, MPG123_ENC_PADDING, &value, &unused) == MPG123_OK)
            d.encoderPadding = value;
    }
    mpg123_delete (mh);
    return d;
}

double level_db (const std::int16_t* samples, size_t frames, int channels, int channel)
{
    double sum = 0;
    for (size_t i = 0; i < frames; ++i)
    {
        const double v = samples[i * (size_t) channels + (size_t) channel] / 32768.0;
        sum += v * v;
    }
    return frames == 0 || sum == 0 ? -INFINITY : 10.0 * std::log10 (sum / (double) frames);
}

double crossings_per_second (const std::int16_t* samples, size_t frames, int channels, int channel, int rate)
{
    size_t crossings = 0, sounding = 0;
    for (size_t i = 1; i < frames; ++i)
    {
        const auto a = samples[(i - 1) * (size_t) channels + (size_t) channel];
        const auto b = samples[i * (size_t) channels + (size_t) channel];
        if (a == 0 && b == 0)
            continue;
        ++sounding;
        if ((a < 0) != (b < 0))
            ++crossings;
    }
    return sounding == 0 ? 0.0 : (double) crossings * rate / (double) sounding;
}

namespace
{
    // UTF-8 paths on both builds (Windows: through the wide-character call).
    std::FILE* open_utf8 (const std::string& path, const char* mode)
    {
#ifdef _WIN32
        const std::wstring wideMode (mode, mode + std::char_traits<char>::length (mode));
        return _wfopen (fs::u8path (path).wstring().c_str(), wideMode.c_str());
#else
        return std::fopen (path.c_str(), mode);
#endif
    }
}

bool write_file (const std::string& path, const Bytes& bytes)
{
    auto* f = open_utf8 (path, "wb");
    if (f == nullptr)
        return false;
    const bool ok = std::fwrite (bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose (f) == 0 && ok;
}

Bytes read_file (const std::string& path)
{
    Bytes bytes;
    if (auto* f = open_utf8 (path, "rb"))
    {
        unsigned char buffer[65536];
        size_t n;
        while ((n = std::fread (buffer, 1, sizeof buffer, f)) > 0)
            bytes.insert (bytes.end(), buffer, buffer + n);
        std::fclose (f);
    }
    return bytes;
}

bool file_exists (const std::string& path)
{
    std::error_code e;
    return fs::exists (fs::u8path (path), e);
}

bool remove_file (const std::string& path)
{
    std::error_code e;
    return fs::remove (fs::u8path (path), e);
}

TempFolder::TempFolder()
{
    std::random_device random;
    const auto base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100 && root.empty(); ++attempt)
    {
        auto candidate = base / ("mp3test-" + std::to_string (random()));
        std::error_code e;
        if (fs::create_directory (candidate, e))
            root = candidate.u8string();
    }
}

TempFolder::~TempFolder()
{
    std::error_code e;
    if (! root.empty())
        fs::remove_all (fs::u8path (root), e);
}

std::string TempFolder::path (const std::string& name) const
{
    return (fs::u8path (root) / fs::u8path (name)).u8string();
}
}
