#pragma once
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <atomic>

// Records the device's first two inputs into a WAV take and a FLAC take at once (2 channels,
// 16 bits, the device's rate) and feeds the live waveform. The audio callback only copies each
// block into two FIFOs; one background thread writes both files.
class AudioRecorder : public juce::AudioIODeviceCallback
{
public:
    // The live view's thumbnail: reset at every start, fed while recording; it outlives us.
    explicit AudioRecorder (juce::AudioThumbnail& liveThumbnail);
    ~AudioRecorder() override;   // finishes an unfinished take

    // Starts a new take in both files (an unfinished one is finished first). Nothing happens
    // while the device is stopped or when either file or writer cannot be made; then
    // isRecording() stays false.
    void startRecording (const juce::File& wavFile, const juce::File& flacFile);

    // Ends the take, if any: the FIFOs are written out and both files finished and closed.
    // Clears `paused`. Safe when idle.
    void stop();

    // True from a successful start until stop (activeWavWriter is set).
    bool isRecording() const noexcept { return activeWavWriter != nullptr; }

    // The device's rate while it runs, 0 while stopped.
    double deviceSampleRate() const noexcept { return sampleRate.load(); }

    // 1 while paused: blocks are dropped and the take continues seamlessly after a resume.
    // Written by the page on the GUI thread, read on the audio thread.
    std::atomic<int> paused { 0 };

    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    // The takes are always stereo 16-bit; the FIFOs hold this many samples per channel.
    static constexpr int takeChannels = 2, takeBits = 16, fifoSamples = 32768;

private:
    juce::AudioThumbnail& liveThumbnail;
    juce::TimeSliceThread diskThread { "Audio Recorder Thread" };
    std::unique_ptr<juce::AudioFormatWriter::ThreadedWriter> wavWriter, flacWriter;

    // The device's current rate; the take's own rate, fixed at its start. A device that comes
    // back at another rate during a take gets its blocks dropped until the rates agree again,
    // so the take never mixes rates.
    std::atomic<double> sampleRate { 0.0 };
    double takeRate = 0.0;
    juce::int64 thumbnailPosition = 0;

    juce::CriticalSection writerLock;
    juce::AudioFormatWriter::ThreadedWriter* activeWavWriter = nullptr;
    juce::AudioFormatWriter::ThreadedWriter* activeFlacWriter = nullptr;

    // The two channels a block is written from, never allocated on the audio thread: a mono
    // device gives channel 0 twice, a device without inputs (or a missing channel) reads from
    // a buffer of silence, taken in pieces of its size.
    static constexpr int silenceSamples = 4096;
    juce::HeapBlock<float> silence;

    void writeBlock (const float* const* channels, int numSamples);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioRecorder)
};
