#pragma once
// Helpers for the recorder's tests: reading takes back as 16-bit frames, following the counter
// pattern through them, and a device that only reports a rate (for driving the recorder's
// callback by hand).
#include <gtest/gtest.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include "counter_pattern.h"   // ext/simaudio: header-only, on both builds
#include <vector>

struct TakeContents
{
    bool readable = false;
    juce::String format;
    double rate = 0;
    int channels = 0, bits = 0;
    std::vector<std::int16_t> frames;   // interleaved

    size_t length() const { return channels > 0 ? frames.size() / (size_t) channels : 0; }
    double seconds() const { return rate > 0 ? (double) length() / rate : 0.0; }
};

inline TakeContents read_take (const juce::File& file)
{
    TakeContents take;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return take;

    take.readable = true;
    take.format = reader->getFormatName();
    take.rate = reader->sampleRate;
    take.channels = (int) reader->numChannels;
    take.bits = (int) reader->bitsPerSample;

    const auto length = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> samples (take.channels, length);
    reader->read (&samples, 0, length, 0, true, true);
    take.frames.resize ((size_t) length * (size_t) take.channels);
    for (int n = 0; n < length; ++n)
        for (int c = 0; c < take.channels; ++c)
            take.frames[(size_t) n * (size_t) take.channels + (size_t) c] = (std::int16_t) juce::jlimit (-32768L, 32767L, std::lrint (samples.getSample (c, n) * 32768.0f));
    return take;
}

// Where the counter pattern in a stereo take breaks: the number of frames after the first
// counter frame that do not continue from the one before. A take that is one contiguous run
// has 0, a paused and resumed take exactly 1.
struct CounterShape
{
    size_t leadingSilence = 0;   // zero frames before the pattern starts
    size_t jumps = 0;            // breaks of the pattern after it started
    size_t counted = 0;          // frames from the first counter frame on
};

inline CounterShape counter_shape (const TakeContents& take, bool mirrored)
{
    CounterShape shape;
    const auto* f = take.frames.data();
    const auto n = take.length();
    size_t i = 0;
    while (i < n && f[i * 2] == 0 && f[i * 2 + 1] == 0)
        ++i;
    shape.leadingSilence = i;
    shape.counted = n - i;

    for (size_t k = i + 1; k < n; ++k)
    {
        const long previous = f[(k - 1) * 2] + 8192, step = f[k * 2] + 8192;
        const bool right = f[k * 2 + 1] == (mirrored ? simaudio::counter_sample ((std::uint64_t) step, 1) : f[k * 2]);
        if (step < 0 || step >= 16384 || ! right || (previous + 1) % 16384 != step)
            ++shape.jumps;
    }
    return shape;
}

// A device that is running at a rate: enough to start the recorder's rate tracking.
class RateOnlyDevice : public juce::AudioIODevice
{
public:
    explicit RateOnlyDevice (double rateToReport) : AudioIODevice ("rate only", "test"), rate (rateToReport) {}

    juce::StringArray getOutputChannelNames() override { return { "L", "R" }; }
    juce::StringArray getInputChannelNames() override { return { "L", "R" }; }
    juce::Array<double> getAvailableSampleRates() override { return { rate }; }
    juce::Array<int> getAvailableBufferSizes() override { return { 512 }; }
    int getDefaultBufferSize() override { return 512; }
    juce::String open (const juce::BigInteger&, const juce::BigInteger&, double, int) override { return {}; }
    void close() override {}
    bool isOpen() override { return true; }
    void start (juce::AudioIODeviceCallback*) override {}
    void stop() override {}
    bool isPlaying() override { return true; }
    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return 512; }
    double getCurrentSampleRate() override { return rate; }
    int getCurrentBitDepth() override { return 16; }
    juce::BigInteger getActiveOutputChannels() const override { return 3; }
    juce::BigInteger getActiveInputChannels() const override { return 3; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

private:
    double rate;
};

// Feeds a callback blocks of the counter pattern at the pace of a device running at `rate`
// (the recorder's FIFOs absorb stalls of its disk thread, not a source that runs ahead of the
// clock).
class CounterFeeder
{
public:
    CounterFeeder (juce::AudioIODeviceCallback& target, double rate) : callback (target), framesPerMs (rate / 1000.0) {}

    // `inputs` channels (0, 1 or 2; the second mirrored), in blocks of `block` frames.
    void feed (int frames, int inputs, int block = 512)
    {
        juce::AudioBuffer<float> in (juce::jmax (1, inputs), block), out (2, block);
        for (int done = 0; done < frames; done += block)
        {
            const auto n = juce::jmin (block, frames - done);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < inputs; ++c)
                    in.setSample (c, i, simaudio::counter_sample (position + (std::uint64_t) i, c) / 32768.0f);
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::fill (out.getWritePointer (c), 0.5f, n);   // the recorder must clear it

            while ((double) (juce::Time::getMillisecondCounterHiRes() - started) * framesPerMs < (double) fed)
                juce::Thread::sleep (1);
            callback.audioDeviceIOCallbackWithContext (inputs > 0 ? in.getArrayOfReadPointers() : nullptr, inputs,
                                                       out.getArrayOfWritePointers(), 2, n, {});
            position += (std::uint64_t) n;
            fed += (std::uint64_t) n;
            outputWasCleared = outputWasCleared && out.getMagnitude (0, n) == 0.0f;
        }
    }

    std::uint64_t position = 0;
    bool outputWasCleared = true;

private:
    juce::AudioIODeviceCallback& callback;
    double framesPerMs;
    double started = juce::Time::getMillisecondCounterHiRes();
    std::uint64_t fed = 0;
};

// Counts the frames a device delivers (registered beside the recorder).
struct FrameCounter : juce::AudioIODeviceCallback
{
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outs, int numOuts, int numSamples,
                                           const juce::AudioIODeviceCallbackContext&) override
    {
        for (int c = 0; c < numOuts; ++c)
            juce::FloatVectorOperations::clear (outs[c], numSamples);
        frames += (std::uint64_t) numSamples;
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    // Waits (running the message loop) until at least `atLeast` frames more have come, and
    // a number that moves the counter pattern visibly (not a whole number of its periods).
    bool waitForMore (std::uint64_t atLeast, int timeoutMs = 15000);

    std::atomic<std::uint64_t> frames { 0 };
};

// A folder nothing can be created in, not even by root (the immutable flag where the file
// system has it). `ready` is false when neither way works here.
class ScopedUnwritableFolder
{
public:
    explicit ScopedUnwritableFolder (const juce::File& folderToLock);
    ~ScopedUnwritableFolder();
    bool ready = false;

private:
    juce::File folder;
    bool immutable = false;
};
