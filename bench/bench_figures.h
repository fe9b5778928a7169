#pragma once
// What the sound pad's benchmarks print: milliseconds of steady_clock spans and percentiles.
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench
{
    using Clock = std::chrono::steady_clock;

    inline double ms (Clock::duration d) { return std::chrono::duration<double, std::milli> (d).count(); }

    // The p-th percentile (0..100) of the values, by the nearest rank; 0 for none.
    inline double percentile (std::vector<double> v, double p)
    {
        if (v.empty())
            return 0;
        std::sort (v.begin(), v.end());
        return v[(size_t) std::min ((double) v.size() - 1, p / 100.0 * (double) (v.size() - 1) + 0.5)];
    }
}
