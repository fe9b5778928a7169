#pragma once
#include "counter_pattern.h"
#include <cstdint>
#include <string>
#include <vector>

namespace simaudio
{
// What the simulated microphone sends.
struct Signal
{
    enum class Kind { silence, tone, counter, wav };

    Kind kind = Kind::silence;
    double frequency = 1000.0;   // tone, Hz
    double amplitude = 0.5;      // tone, part of full scale (0 to 1)
    std::string wavPath;         // wav: played once, then silence

    static Signal counter()                                      { Signal s; s.kind = Kind::counter; return s; }
    static Signal tone (double hz, double amplitude = 0.5)        { Signal s; s.kind = Kind::tone; s.frequency = hz; s.amplitude = amplitude; return s; }
    static Signal file (const std::string& path)                  { Signal s; s.kind = Kind::wav; s.wavPath = path; return s; }

    // "silence", "tone [hz [amplitude]]", "counter" or "wav <path>"; false for anything else.
    static bool parse (const std::string& text, Signal& out);
};

// Renders a signal as interleaved 16-bit frames at a fixed rate and channel count.
class SignalGenerator
{
public:
    SignalGenerator (int sampleRate, int numChannels);

    // False when the WAV file cannot be read; the generator then keeps its signal.
    bool set (const Signal& signal);
    void render (std::int16_t* out, int frames);

private:
    int rate, channels;
    Signal::Kind kind = Signal::Kind::silence;
    double phase = 0, phaseStep = 0, amplitude = 0;
    std::uint64_t frame = 0;
    std::vector<std::int16_t> wav;   // already at our rate and channel count
    std::size_t wavPosition = 0;
};

// Reads a PCM (16/24/32-bit) or 32-bit float WAV file and converts it to interleaved 16-bit
// frames at the given rate and channel count. Empty on any error.
std::vector<std::int16_t> load_wav (const std::string& path, int sampleRate, int numChannels);
}
