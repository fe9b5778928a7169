#pragma once
// The counter pattern the simulated microphone can send, and the check that a capture holds it
// sample for sample. Header-only and portable, so Windows test programs use it as well.
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace simaudio
{
// Frame n of channel c: a ramp through 16384 values, the right channel mirrored. Small enough
// to survive any 16-bit/float conversion exactly.
inline std::int16_t counter_sample (std::uint64_t frame, int channel)
{
    const auto step = (int) (frame % 16384);
    return (std::int16_t) (channel == 0 ? step - 8192 : 8191 - step);
}

// The longest stretch of interleaved 16-bit frames (`channels` wide) that follows the counter
// pattern. Channel 1 must hold the mirrored ramp when `mirrored`, else a copy of channel 0.
inline std::size_t longest_counter_run (const std::int16_t* frames, std::size_t count, int channels, bool mirrored)
{
    std::size_t best = 0, run = 0;
    long previous = -1;

    for (std::size_t i = 0; i < count; ++i)
    {
        const auto* f = frames + i * (std::size_t) channels;
        const long step = f[0] + 8192;
        bool valid = step >= 0 && step < 16384;
        if (valid && channels > 1)
            valid = f[1] == (mirrored ? counter_sample ((std::uint64_t) step, 1) : f[0]);

        if (! valid)
        {
            run = 0;
            previous = -1;
            continue;
        }
        run = previous >= 0 && (previous + 1) % 16384 == step ? run + 1 : 1;
        previous = step;
        best = std::max (best, run);
    }
    return best;
}
}
