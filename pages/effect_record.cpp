#include "pages/effect_record.h"
#include <algorithm>
#include <cstring>

EffectRecord EffectRecord::zeroed() noexcept
{
    EffectRecord r;
    std::memset (r.data(), 0, size);
    return r;
}

bool EffectRecord::operator== (const EffectRecord& other) const noexcept
{
    return std::memcmp (data(), other.data(), size) == 0;
}

namespace
{
    template <size_t n>
    bool allZero (const std::uint8_t (&bytes)[n])
    {
        return std::all_of (bytes, bytes + n, [] (std::uint8_t b)
                            { return b == 0; });
    }
}

bool is_reverb_part_empty (ReverbEffectBlock reverb) { return allZero (reverb.bytes); }
bool is_echo_part_empty (EchoEffectBlock echo) { return allZero (echo.bytes); }

//==============================================================================
int EffectParameter::read (const EffectRecord& record) const noexcept
{
    const auto* p = record.data() + offset;
    switch (type)
    {
        case Type::int8: return (int) (std::int8_t) p[0];
        case Type::uint8: return (int) p[0];
        case Type::int16: return (int) (std::int16_t) (std::uint16_t) (p[0] | (p[1] << 8));
        case Type::uint16: return (int) (std::uint16_t) (p[0] | (p[1] << 8));
    }
    return 0;
}

void EffectParameter::write (EffectRecord& record, int value) const noexcept
{
    auto* p = record.data() + offset;
    const auto bits = (std::uint32_t) value;
    p[0] = (std::uint8_t) (bits & 0xff);
    if (width() == 2)
        p[1] = (std::uint8_t) ((bits >> 8) & 0xff);
}

const std::array<EffectParameter, effectParameterCount>& effect_parameters()
{
    using T = EffectParameter::Type;
    // The microphone's three bands lay out enable, type, Q, gain, frequency; the reverb's and
    // the echo's bands frequency, gain, Q. Offsets are written out, never derived.
    // clang-format off
    static const std::array<EffectParameter, effectParameterCount> table { {
        {  1, "mic:fxVol",                 0, T::int8,   -127,   127 },
        {  2, "mic:fxDirect",              1, T::uint8,     0,   100 },
        {  3, "mic:modeEQ0:eqEnable",      2, T::uint8,     0,     1 },
        {  4, "mic:modeEQ0:eqType",        3, T::uint8,     4,     6 },
        {  5, "mic:modeEQ0:eqQ",           4, T::uint16,    1, 12800 },
        {  6, "mic:modeEQ0:eqGain",        6, T::int16,  -150,   150 },
        {  7, "mic:modeEQ0:eqFreq",        8, T::uint16,   20, 20000 },
        {  8, "mic:modeEQ1:eqEnable",     10, T::uint8,     0,     1 },
        {  9, "mic:modeEQ1:eqType",       11, T::uint8,     4,     6 },
        { 10, "mic:modeEQ1:eqQ",          12, T::uint16,    1, 12800 },
        { 11, "mic:modeEQ1:eqGain",       14, T::int16,  -150,   150 },
        { 12, "mic:modeEQ1:eqFreq",       16, T::uint16,   20, 20000 },
        { 13, "mic:modeEQ2:eqEnable",     18, T::uint8,     0,     1 },
        { 14, "mic:modeEQ2:eqType",       19, T::uint8,     4,     6 },
        { 15, "mic:modeEQ2:eqQ",          20, T::uint16,    1, 12800 },
        { 16, "mic:modeEQ2:eqGain",       22, T::int16,  -150,   150 },
        { 17, "mic:modeEQ2:eqFreq",       24, T::uint16,   20, 20000 },
        { 18, "rev:revMute",              26, T::uint8,     0,     1 },
        { 19, "rev:revBypass",            27, T::uint8,     0,     1 },
        { 20, "rev:revPreDly",            28, T::uint8,     0,   255 },
        { 21, "rev:revPreRepeat",         29, T::uint8,     0,   100 },
        { 22, "rev:revDiffustion",        30, T::uint8,     0,   100 },
        { 23, "rev:revDecay",             31, T::uint8,     0,   100 },
        { 24, "rev:revDensity",           32, T::uint8,     0,   100 },
        { 25, "rev:revDirect",            33, T::uint8,     0,   100 },
        { 26, "rev:revVol",               34, T::uint8,     0,   100 },
        { 27, "rev:revEarlyRef",          35, T::uint8,     0,   100 },
        { 28, "rev:revLateRev",           36, T::uint8,     0,   100 },
        { 29, "rev:revWidth",             37, T::uint8,     0,   100 },
        { 30, "rev:revLfoDepth",          38, T::uint8,     0,   100 },
        { 31, "rev:revLfoFreq",           39, T::uint8,     0,   100 },
        { 32, "rev:revHsFreq",            40, T::uint8,     0,   255 },
        { 33, "rev:revHsGain",            41, T::int8,    -48,     0 },
        { 34, "rev:revBassFreq",          42, T::uint8,     4,   200 },
        { 35, "rev:revBassQ",             43, T::uint8,     1,   100 },
        { 36, "rev:revEQ:lowPassFreq",    44, T::uint16,   20, 20000 },
        { 37, "rev:revEQ:highPassFreq",   46, T::uint16,   20, 20000 },
        { 38, "rev:revEQ:eq1Freq",        48, T::uint16,   20, 20000 },
        { 39, "rev:revEQ:eq1Gain",        50, T::int16,  -150,   150 },
        { 40, "rev:revEQ:eq1Q",           52, T::uint16,    1, 12800 },
        { 41, "rev:revEQ:eq2Freq",        54, T::uint16,   20, 20000 },
        { 42, "rev:revEQ:eq2Gain",        56, T::int16,  -150,   150 },
        { 43, "rev:revEQ:eq2Q",           58, T::uint16,    1, 12800 },
        { 44, "rev:revEQ:eq3Freq",        60, T::uint16,   20, 20000 },
        { 45, "rev:revEQ:eq3Gain",        62, T::int16,  -150,   150 },
        { 46, "rev:revEQ:eq3Q",           64, T::uint16,    1, 12800 },
        { 47, "echo:echoMute",            66, T::uint8,     0,     1 },
        { 48, "echo:echoBypass",          67, T::uint8,     0,     1 },
        { 49, "echo:echoLPreDly",         68, T::uint8,     0,   250 },
        { 50, "echo:echoLTime",           69, T::uint8,     0,   255 },
        { 51, "echo:echoRepeat",          70, T::uint8,     0,   100 },
        { 52, "echo:echoRPreDly",         71, T::uint8,     0,   250 },
        { 53, "echo:echoRTime",           72, T::uint8,     0,   255 },
        { 54, "echo:echoDirect",          73, T::uint8,     0,   100 },
        { 55, "echo:echoVol",             74, T::uint8,     0,   100 },
        { 56, "echo:echoWidth",           75, T::uint8,     0,   100 },
        { 57, "echo:echoEQ:lowPassFreq",  76, T::uint16,   20, 20000 },
        { 58, "echo:echoEQ:highPassFreq", 78, T::uint16,   20, 20000 },
        { 59, "echo:echoEQ:eq1Freq",      80, T::uint16,   20, 20000 },
        { 60, "echo:echoEQ:eq1Gain",      82, T::int16,  -150,   150 },
        { 61, "echo:echoEQ:eq1Q",         84, T::uint16,    1, 12800 },
        { 62, "echo:echoEQ:eq2Freq",      86, T::uint16,   20, 20000 },
        { 63, "echo:echoEQ:eq2Gain",      88, T::int16,  -150,   150 },
        { 64, "echo:echoEQ:eq2Q",         90, T::uint16,    1, 12800 },
        { 65, "echo:echoEQ:eq3Freq",      92, T::uint16,   20, 20000 },
        { 66, "echo:echoEQ:eq3Gain",      94, T::int16,  -150,   150 },
        { 67, "echo:echoEQ:eq3Q",         96, T::uint16,    1, 12800 },
    } };
    // clang-format on
    return table;
}

//==============================================================================
EffectList::EffectList (int capacity)
    : records (new EffectRecord[(size_t) juce::jmax (0, capacity)]), recordCapacity (juce::jmax (0, capacity))
{
    names.ensureStorageAllocated (recordCapacity);
}

bool EffectList::append (const juce::String& name, const EffectRecord& record)
{
    if (isFull())
        return false;
    records[(size_t) names.size()] = record;
    names.add (name);
    return true;
}

void EffectList::swapWith (EffectList& other) noexcept
{
    names.swapWith (other.names);
    std::swap (records, other.records);
    std::swap (recordCapacity, other.recordCapacity);
}
