// Draws the demo sound effects a fresh installation starts with and encodes them as MP3 with
// LAME, so the sound-effect pad has something to play: a few short sounds under their
// Chinese names in sound/ktcn and their English names in sound/kten.
//
//   demosounds <program folder>
//
// Every sound is synthesised from a fixed seed, so the files are the same at every build.
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int sampleRate = 44100;
constexpr double pi = 3.14159265358979323846;

using Samples = std::vector<float>;

// A small fixed-seed noise source (xorshift), so builds give the same bytes.
struct Noise
{
    uint32_t state = 0x9e3779b9u;
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (float) ((double) state / 4294967295.0 * 2.0 - 1.0);
    }
};

Samples silence (double seconds) { return Samples ((size_t) (seconds * sampleRate), 0.0f); }

void mix (Samples& into, const Samples& sound, double atSeconds, float gain = 1.0f)
{
    auto start = (size_t) (atSeconds * sampleRate);
    if (into.size() < start + sound.size())
        into.resize (start + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i)
        into[start + i] += sound[i] * gain;
}

// A struck bell: a few inharmonic partials, each dying away at its own rate.
Samples bell (double frequency, double seconds)
{
    const double partials[][3] = { { 1.0, 1.0, 2.2 }, { 2.76, 0.45, 3.5 }, { 5.4, 0.25, 5.0 }, { 8.93, 0.12, 7.0 } };
    Samples out ((size_t) (seconds * sampleRate));
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / sampleRate;
        double v = 0.0;
        for (auto& p : partials)
            v += p[1] * std::sin (2.0 * pi * frequency * p[0] * t) * std::exp (-p[2] * t);
        out[i] = (float) (v * 0.5 * std::min (1.0, t * 400.0));
    }
    return out;
}

Samples chime()
{
    auto out = silence (1.4);
    mix (out, bell (880.0, 1.2), 0.0);
    mix (out, bell (1318.5, 1.0), 0.18, 0.8f);
    return out;
}

// Many hands: short noise bursts at random times, each band-limited a little differently.
Samples applause()
{
    Noise noise;
    auto out = silence (2.0);
    for (int clap = 0; clap < 140; ++clap)
    {
        const double at = 0.05 + 1.7 * (0.5 + 0.5 * noise.next());
        const double length = 0.03 + 0.02 * (0.5 + 0.5 * noise.next());
        const float tone = 0.35f + 0.3f * (0.5f + 0.5f * noise.next());
        Samples burst ((size_t) (length * sampleRate));
        float low = 0.0f;
        for (size_t i = 0; i < burst.size(); ++i)
        {
            low += tone * (noise.next() - low);   // one-pole low-pass: each clap its own colour
            burst[i] = low * (float) std::exp (-(double) i / (length * sampleRate * 0.3));
        }
        mix (out, burst, at, 0.5f);
    }
    // Swell in, fade out.
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / sampleRate;
        out[i] *= (float) (std::min (1.0, t / 0.3) * std::min (1.0, (2.0 - t) / 0.5));
    }
    return out;
}

// A kick drum (a falling sine) and a snare (noise and a short tone), played as a short fill.
Samples drum (bool snare)
{
    Noise noise;
    Samples out ((size_t) ((snare ? 0.2 : 0.35) * sampleRate));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / sampleRate;
        if (snare)
            out[i] = (float) ((0.6 * noise.next() + 0.4 * std::sin (2.0 * pi * 190.0 * t)) * std::exp (-t * 22.0));
        else
        {
            phase += 2.0 * pi * (48.0 + 110.0 * std::exp (-t * 30.0)) / sampleRate;
            out[i] = (float) (std::sin (phase) * std::exp (-t * 9.0));
        }
    }
    return out;
}

Samples drumRoll()
{
    auto out = silence (1.6);
    const double beat = 0.16;
    const bool pattern[] = { false, true, false, false, true, true, true, true, false };
    for (size_t i = 0; i < std::size (pattern); ++i)
        mix (out, drum (pattern[i]), beat * (double) i, pattern[i] ? 0.7f : 0.9f);
    return out;
}

// A rising fanfare of brass-like tones (a few harmonics with a soft attack).
Samples fanfare()
{
    auto out = silence (1.6);
    const double notes[][3] = { { 523.25, 0.0, 0.18 }, { 659.25, 0.18, 0.18 }, { 783.99, 0.36, 0.18 }, { 1046.5, 0.54, 0.9 } };
    for (auto& n : notes)
    {
        Samples tone ((size_t) (n[2] * sampleRate));
        for (size_t i = 0; i < tone.size(); ++i)
        {
            const double t = (double) i / sampleRate;
            double v = 0.0;
            for (int h = 1; h <= 5; ++h)
                v += std::sin (2.0 * pi * n[0] * h * t) / (double) h;
            const double envelope = std::min (1.0, t / 0.03) * std::min (1.0, (n[2] - t) / 0.05);
            tone[i] = (float) (v * 0.35 * envelope);
        }
        mix (out, tone, n[1]);
    }
    return out;
}

// A siren sweeping up and down twice.
Samples siren()
{
    Samples out ((size_t) (1.8 * sampleRate));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = (double) i / sampleRate;
        const double frequency = 750.0 + 350.0 * std::sin (2.0 * pi * t / 0.9);
        phase += 2.0 * pi * frequency / sampleRate;
        const double envelope = std::min (1.0, t / 0.05) * std::min (1.0, (1.8 - t) / 0.1);
        out[i] = (float) ((std::sin (phase) + 0.2 * std::sin (3.0 * phase)) * 0.45 * envelope);
    }
    return out;
}

bool write_mp3 (const Samples& samples, const std::string& path)
{
    auto* lame = lame_init();
    if (lame == nullptr)
        return false;
    lame_set_in_samplerate (lame, sampleRate);
    lame_set_num_channels (lame, 1);
    lame_set_mode (lame, MONO);
    lame_set_brate (lame, 96);
    lame_set_quality (lame, 2);
    lame_set_bWriteVbrTag (lame, 0);
    if (lame_init_params (lame) < 0)
    {
        lame_close (lame);
        return false;
    }

    // Peak at -3 dBFS.
    float peak = 1e-6f;
    for (auto s : samples)
        peak = std::max (peak, std::fabs (s));
    std::vector<short> pcm (samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = (short) std::lrint (samples[i] / peak * 0.708f * 32767.0f);

    std::vector<unsigned char> mp3 (pcm.size() * 5 / 4 + 7200);
    auto encoded = lame_encode_buffer (lame, pcm.data(), nullptr, (int) pcm.size(), mp3.data(), (int) mp3.size());
    auto flushed = encoded >= 0 ? lame_encode_flush (lame, mp3.data() + encoded, (int) mp3.size() - encoded) : -1;
    lame_close (lame);
    if (encoded < 0 || flushed < 0)
        return false;

    auto* file = std::fopen (path.c_str(), "wb");
    if (file == nullptr)
        return false;
    auto ok = std::fwrite (mp3.data(), 1, (size_t) (encoded + flushed), file) == (size_t) (encoded + flushed);
    return std::fclose (file) == 0 && ok;
}

struct DemoSound
{
    const char* chinese;
    const char* english;
    std::function<Samples()> make;
};
}

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: demosounds <program folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    const DemoSound sounds[] = {
        { "提示音", "Chime", chime },
        { "掌声", "Applause", applause },
        { "鼓声", "Drum roll", drumRoll },
        { "号角", "Fanfare", fanfare },
        { "警报", "Siren", siren },
    };
    for (auto& sound : sounds)
    {
        const auto samples = sound.make();
        for (auto [language, name] : { std::pair { "ktcn", sound.chinese }, std::pair { "kten", sound.english } })
        {
            const auto path = folder + "/sound/" + language + "/" + name + ".mp3";
            if (! write_mp3 (samples, path))
            {
                std::fprintf (stderr, "demosounds: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
