#include "signal_generator.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace simaudio
{
bool Signal::parse (const std::string& text, Signal& out)
{
    std::istringstream in (text);
    std::string word;
    in >> word;
    Signal s;

    if (word == "silence")
        s.kind = Kind::silence;
    else if (word == "counter")
        s.kind = Kind::counter;
    else if (word == "tone")
    {
        s.kind = Kind::tone;
        double value;
        if (in >> value)
        {
            s.frequency = value;
            if (in >> value)
                s.amplitude = value;
        }
        if (! (s.frequency > 0 && s.frequency < 100000 && s.amplitude >= 0 && s.amplitude <= 1))
            return false;
    }
    else if (word == "wav")
    {
        s.kind = Kind::wav;
        std::getline (in >> std::ws, s.wavPath);
        if (s.wavPath.empty())
            return false;
    }
    else
        return false;

    std::string rest;
    if (s.kind != Kind::wav && (in.clear(), in >> rest))
        return false;

    out = s;
    return true;
}

SignalGenerator::SignalGenerator (int sampleRate, int numChannels)
    : rate (sampleRate), channels (numChannels)
{
}

bool SignalGenerator::set (const Signal& signal)
{
    if (signal.kind == Signal::Kind::wav)
    {
        auto samples = load_wav (signal.wavPath, rate, channels);
        if (samples.empty())
            return false;
        wav = std::move (samples);
        wavPosition = 0;
    }

    kind = signal.kind;
    phase = 0;
    phaseStep = 2.0 * M_PI * signal.frequency / rate;
    amplitude = signal.amplitude * 32767.0;
    frame = 0;
    return true;
}

void SignalGenerator::render (std::int16_t* out, int frames)
{
    const auto count = (std::size_t) frames * (std::size_t) channels;

    switch (kind)
    {
        case Signal::Kind::silence:
            std::fill (out, out + count, 0);
            break;

        case Signal::Kind::tone:
            for (int i = 0; i < frames; ++i)
            {
                const auto v = (int16_t) std::lrint (amplitude * std::sin (phase));
                phase = std::fmod (phase + phaseStep, 2.0 * M_PI);
                std::fill (out + i * channels, out + (i + 1) * channels, v);
            }
            break;

        case Signal::Kind::counter:
            for (int i = 0; i < frames; ++i, ++frame)
                for (int c = 0; c < channels; ++c)
                    out[i * channels + c] = counter_sample (frame, c);
            break;

        case Signal::Kind::wav:
        {
            const auto available = std::min (count, wav.size() - wavPosition);
            std::copy_n (wav.begin() + (std::ptrdiff_t) wavPosition, available, out);
            std::fill (out + available, out + count, 0);
            wavPosition += available;
            break;
        }
    }
}

//==============================================================================
namespace
{
    std::uint32_t read_le (const unsigned char* p, int bytes)
    {
        std::uint32_t v = 0;
        for (int i = bytes; --i >= 0;)
            v = (v << 8) | p[i];
        return v;
    }

    // One sample of the file as a value in [-1, 1).
    double decode_sample (const unsigned char* p, int bits, bool isFloat)
    {
        if (isFloat)
        {
            float f;
            std::memcpy (&f, p, sizeof (f));
            return std::isfinite (f) ? std::clamp ((double) f, -1.0, 1.0) : 0.0;
        }

        const auto raw = read_le (p, bits / 8);
        const auto shift = 32 - bits;
        const auto value = (std::int32_t) (raw << shift);   // sign-extends through the top bit
        return value / 2147483648.0;
    }
}

std::vector<std::int16_t> load_wav (const std::string& path, int sampleRate, int numChannels)
{
    constexpr std::streamoff maxFileSize = 512 * 1024 * 1024;

    std::ifstream file (path, std::ios::binary);
    if (! file || sampleRate <= 0 || numChannels <= 0)
        return {};

    file.seekg (0, std::ios::end);
    const auto size = (std::streamoff) file.tellg();
    if (size < 12 || size > maxFileSize)
        return {};

    std::vector<unsigned char> bytes ((std::size_t) size);
    file.seekg (0);
    file.read ((char*) bytes.data(), size);
    if (! file || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
        return {};

    int format = 0, fileChannels = 0, bits = 0;
    std::uint32_t fileRate = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;

    for (std::size_t pos = 12; pos + 8 <= bytes.size();)
    {
        const auto* chunk = bytes.data() + pos;
        const auto chunkSize = std::min<std::size_t> (read_le (chunk + 4, 4), bytes.size() - pos - 8);

        if (std::memcmp (chunk, "fmt ", 4) == 0 && chunkSize >= 16)
        {
            format = (int) read_le (chunk + 8, 2);
            fileChannels = (int) read_le (chunk + 10, 2);
            fileRate = read_le (chunk + 12, 4);
            bits = (int) read_le (chunk + 22, 2);
            if (format == 0xfffe && chunkSize >= 26)
                format = (int) read_le (chunk + 32, 2);   // first two bytes of the sub-format GUID
        }
        else if (std::memcmp (chunk, "data", 4) == 0)
        {
            data = chunk + 8;
            dataSize = chunkSize;
        }

        pos += 8 + chunkSize + (chunkSize & 1);
    }

    const bool isFloat = format == 3 && bits == 32;
    const bool isPcm = format == 1 && (bits == 16 || bits == 24 || bits == 32);
    if (data == nullptr || (! isFloat && ! isPcm) || fileChannels <= 0 || fileRate == 0 || fileRate > 1000000)
        return {};

    const auto frameBytes = (std::size_t) fileChannels * (std::size_t) (bits / 8);
    const auto fileFrames = dataSize / frameBytes;
    if (fileFrames == 0)
        return {};

    auto sampleAt = [&] (std::size_t frame, int channel)
    {
        const auto fileChannel = std::min (channel, fileChannels - 1);
        return decode_sample (data + frame * frameBytes + (std::size_t) fileChannel * (std::size_t) (bits / 8), bits, isFloat);
    };

    // Mono from several channels: the average of the first two; otherwise channel by channel
    // (a mono file feeds every channel).
    auto mixed = [&] (std::size_t frame, int channel)
    {
        if (numChannels == 1 && fileChannels > 1)
            return (sampleAt (frame, 0) + sampleAt (frame, 1)) * 0.5;
        return sampleAt (frame, channel);
    };

    // Linear interpolation when the file's rate differs from ours.
    const double step = (double) fileRate / sampleRate;
    const auto outFrames = (std::size_t) ((double) (fileFrames - 1) / step) + 1;
    std::vector<std::int16_t> out (outFrames * (std::size_t) numChannels);

    for (std::size_t i = 0; i < outFrames; ++i)
    {
        const double position = (double) i * step;
        const auto index = (std::size_t) position;
        const double fraction = position - (double) index;
        const auto next = std::min (index + 1, fileFrames - 1);

        for (int c = 0; c < numChannels; ++c)
        {
            const double v = mixed (index, c) * (1.0 - fraction) + mixed (next, c) * fraction;
            out[i * (std::size_t) numChannels + (std::size_t) c] = (std::int16_t) std::clamp (std::lrint (v * 32768.0), -32768L, 32767L);
        }
    }

    return out;
}
}
