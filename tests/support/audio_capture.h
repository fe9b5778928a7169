#pragma once
// Helpers for tests that stream real audio through the simulated device's endpoints.
#include <gtest/gtest.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include "simaudio.h"
#include <atomic>
#include <cmath>
#include <unistd.h>

#define SKIP_WITHOUT_SOUND_SERVER() \
    if (! simaudio::sound_server_reachable()) GTEST_SKIP() << "no sound server reachable (tools/pulse-fixture.sh starts one)"

// A model name no other test process uses, so parallel tests never see each other's endpoints.
inline std::string unique_model (const std::string& stem)
{
    return stem + std::to_string (getpid());
}

inline std::int16_t to_int16 (float sample)
{
    return (std::int16_t) juce::jlimit (-32768L, 32767L, std::lrint (sample * 32768.0f));
}

// `frames` of the counter pattern as floats.
inline juce::AudioBuffer<float> counter_buffer (int channels, int frames)
{
    juce::AudioBuffer<float> samples (channels, frames);
    for (int n = 0; n < frames; ++n)
        for (int c = 0; c < channels; ++c)
            samples.setSample (c, n, simaudio::counter_sample ((std::uint64_t) n, c) / 32768.0f);
    return samples;
}

inline void write_wav (const juce::File& file, const juce::AudioBuffer<float>& samples, double rate, int bits)
{
    file.deleteFile();
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (file), rate,
                                                                             (unsigned) samples.getNumChannels(), bits, {}, 0));
    ASSERT_NE (writer, nullptr);
    writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
}

// Records what the device delivers and plays the counter pattern. Its storage is allocated up
// front, so the audio thread only writes and publishes a frame count.
struct CaptureCallback : juce::AudioIODeviceCallback
{
    explicit CaptureCallback (int seconds = 4) : capacity ((size_t) seconds * 96000) { frames.resize (capacity * 2); }

    void audioDeviceAboutToStart (juce::AudioIODevice* device) override
    {
        startedRate = device->getCurrentSampleRate();
        startedBlock = device->getCurrentBufferSizeSamples();
        ++starts;
    }

    void audioDeviceStopped() override   { ++stops; }
    void audioDeviceError (const juce::String&) override   { ++errors; }

    void audioDeviceIOCallbackWithContext (const float* const* ins, int numIns, float* const* outs, int numOuts,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        auto have = captured.load (std::memory_order_relaxed);
        for (int n = 0; n < numSamples && have < capacity; ++n, ++have)
            for (int c = 0; c < 2; ++c)
                frames[have * 2 + (size_t) c] = c < numIns ? to_int16 (ins[c][n]) : 0;
        captured.store (have, std::memory_order_release);

        for (int n = 0; n < numSamples; ++n, ++played)
            for (int c = 0; c < numOuts; ++c)
                outs[c][n] = simaudio::counter_sample (played, mirrorRight ? c : 0) / 32768.0f;
        ++blocks;
    }

    size_t counterRun (bool stereoSource) const
    {
        return simaudio::longest_counter_run (frames.data(), captured.load (std::memory_order_acquire), 2, stereoSource);
    }

    const size_t capacity;
    std::vector<std::int16_t> frames;
    std::atomic<size_t> captured { 0 };
    std::atomic<int> blocks { 0 }, starts { 0 }, stops { 0 }, errors { 0 };
    bool mirrorRight = true;   // play the mirrored ramp on the right, else the same ramp on both
    std::uint64_t played = 0;
    double startedRate = 0;
    int startedBlock = 0;
};

// Longest counter run the speakers' monitor heard (16-bit frames at the endpoints' format).
inline size_t heard_counter_run (const simaudio::SimulatedEndpoints& endpoints, bool mirrored)
{
    const auto heard = endpoints.heard();
    return simaudio::longest_counter_run (heard.data(), heard.size() / (size_t) endpoints.channels(), endpoints.channels(), mirrored);
}
