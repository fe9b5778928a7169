#pragma once
#include "platform/linux/pulse_server_watch.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <atomic>
#include <optional>

namespace platform
{
// An output sink and an input source of the sound server opened as one device. Each has two
// channels (the server mixes mono endpoints up and down). The device's own thread runs a
// private main loop and its streams, so no lock is shared with any other thread: when the input
// is open its data paces the callbacks and each block's output is queued to the sink; an
// output alone is paced by the sink's demand.
class PulseAudioDevice : public juce::AudioIODevice,
                         private juce::Thread
{
public:
    PulseAudioDevice (const juce::String& deviceName, std::optional<PulseEndpoint> output, std::optional<PulseEndpoint> input);
    ~PulseAudioDevice() override;

    const std::optional<PulseEndpoint>& outputEndpoint() const   { return output; }
    const std::optional<PulseEndpoint>& inputEndpoint() const    { return input; }

    juce::StringArray getOutputChannelNames() override;
    juce::StringArray getInputChannelNames() override;
    juce::Array<double> getAvailableSampleRates() override;
    juce::Array<int> getAvailableBufferSizes() override;
    int getDefaultBufferSize() override;

    juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                       double sampleRate, int bufferSizeSamples) override;
    void close() override;
    bool isOpen() override                                 { return opened; }
    void start (juce::AudioIODeviceCallback* callback) override;
    void stop() override;
    bool isPlaying() override                              { return isThreadRunning() && ! streamFailed; }
    juce::String getLastError() override                   { return lastError; }

    int getCurrentBufferSizeSamples() override             { return blockSize; }
    double getCurrentSampleRate() override;
    int getCurrentBitDepth() override                      { return 32; }
    juce::BigInteger getActiveOutputChannels() const override   { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override    { return activeInputs; }
    int getOutputLatencyInSamples() override;
    int getInputLatencyInSamples() override                { return blockSize; }
    int getXRunCount() const noexcept override             { return xruns.load(); }

private:
    std::optional<PulseEndpoint> output, input;
    juce::String lastError;
    bool opened = false;
    double rate = 0;
    int blockSize = 0;
    juce::BigInteger activeInputs, activeOutputs;

    // Only the device's thread touches these while it runs; open/close/start/stop otherwise.
    pa_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* recordStream = nullptr;
    pa_stream* playStream = nullptr;
    int wakeFd = -1;
    pa_io_event* wakeEvent = nullptr;
    juce::AudioIODeviceCallback* callback = nullptr;

    // One block each way and the output's queue, allocated at open.
    static constexpr int queueBlocks = 8;
    size_t blockBytes = 0, recordFill = 0;
    juce::HeapBlock<float> recordBlock, playBlock, playQueue;
    int queueStart = 0, queuedBlocks = 0;
    juce::AudioBuffer<float> inputBuffer, outputBuffer;
    juce::Array<int> inputChannelIndex, outputChannelIndex;

    std::atomic<bool> streamFailed { false };
    std::atomic<int> xruns { 0 };

    void run() override;
    bool runLoopUntil (std::function<bool()> done, int timeoutMs);
    pa_stream* openStream (bool forInput);
    bool setCorked (bool corked);
    void pumpInput();
    void pumpOutput();
    void processBlock (bool withInput);
    void interleave (float* dest);
    void writeQueued();
    void release();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PulseAudioDevice)
};
}
