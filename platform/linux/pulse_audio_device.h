#pragma once
#include "platform/linux/pulse_server_watch.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <atomic>
#include <optional>

namespace platform
{
// An output sink and an input source of the sound server opened as one device. Each has two
// channels (the server mixes mono endpoints up and down). Each side is given every endpoint
// the user knows by its name, the most recent first, and opens the first that the server
// still has.
//
// The device's own thread (real-time where the system allows) runs a private main loop and
// the streams, so no lock is shared with any other thread. It sleeps until the server or its
// clock has something for it, and calls back on the clock, one block each period: a source
// delivers its input in bursts of its own size, so the input first fills a cushion that
// absorbs them, and a block whose input is late waits for it rather than being made up. The
// clock's period follows the input's rate, so the cushion stays whole without waits or extra
// blocks. The output of a duplex device goes to the server at once, a cushion ahead of the
// sink that grows each time the sink ran out; an output alone follows the sink's requests.
// An xrun is a block of output dropped, an output the sink ran out of, or input that had to
// be dropped.
class PulseAudioDevice : public juce::AudioIODevice,
                         private juce::Thread
{
public:
    PulseAudioDevice (const juce::String& deviceName, std::vector<PulseEndpoint> outputs, std::vector<PulseEndpoint> inputs);
    ~PulseAudioDevice() override;

    // The endpoint each side opened (before opening: the one it would try first).
    std::optional<PulseEndpoint> outputEndpoint() const;
    std::optional<PulseEndpoint> inputEndpoint() const;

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
    int getInputLatencyInSamples() override;
    int getXRunCount() const noexcept override             { return xruns.load(); }

private:
    const PulseApi* pa = nullptr;
    std::vector<PulseEndpoint> outputs, inputs;   // candidates, the most recent first
    int openedOutput = -1, openedInput = -1;       // index into them once open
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
    int wakeFd = -1, timerFd = -1;
    pa_io_event* wakeEvent = nullptr;
    pa_io_event* timerEvent = nullptr;
    juce::AudioIODeviceCallback* callback = nullptr;

    // Sizes in frames, chosen at open from the block size and the rate.
    int fragmentFrames = 0;      // what the server sends of the input at a time
    int inputCushion = 0;        // input held before the clock starts
    std::atomic<int> outputAhead { 0 };   // output kept queued in the server ahead of the sink
    int mostOutputAhead = 0;              // how far it may grow when the sink runs out
    size_t blockBytes = 0;

    // The input: what the server delivered and the clock has not taken yet.
    juce::HeapBlock<float> inputFifo;
    int fifoCapacity = 0, fifoStart = 0, fifoFrames = 0;

    // One block of output; for an output alone, the blocks the server had no room for yet.
    static constexpr int queueBlocks = 8;
    juce::HeapBlock<float> playBlock, playQueue;
    int queueStart = 0, queuedBlocks = 0;
    size_t queueHeadWritten = 0;   // bytes of the first queued block already written

    juce::AudioBuffer<float> inputBuffer, outputBuffer;
    juce::Array<int> inputChannelIndex, outputChannelIndex;

    // The clock: the next block is due at nextBlockNs (CLOCK_MONOTONIC); not running while
    // the input cushion fills. With an input its period follows the input's own rate: the
    // input level (smoothed) is held at the cushion by lengthening or shortening every period
    // a little, so neither a source that runs slightly slow nor one slightly fast makes the
    // clock wait for input or skip ahead.
    bool clockRunning = false, waitingForInput = false;
    juce::int64 nextBlockNs = 0;
    double blockNs = 0, nextBlockAt = 0;
    double inputLevel = 0;      // the input held after each block, smoothed
    juce::int64 armedNs = -1;   // what the timer is set to (0: not set)

    std::atomic<bool> streamFailed { false };
    std::atomic<int> xruns { 0 };

    void run() override;
    bool runLoopUntil (std::function<bool()> done, int timeoutMs);
    pa_stream* openStream (const PulseEndpoint& endpoint, bool forInput);
    pa_buffer_attr playbackAttributes() const;
    void outputRanOut();
    bool setCorked (bool corked);
    bool openWakeEvents();
    void readInput();
    void onClock();
    void startClock (juce::int64 nowNs);
    double nextPeriodNs();
    void armTimer();
    void runBlock();
    void interleave (float* dest);
    void queueOutput();
    void writeQueued();
    void release();
    int framesIn (int milliseconds) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PulseAudioDevice)
};
}
