#include "recorder/AudioRecorder.h"

namespace
{
    // A writer of one take on its own file stream; null when the stream or the writer cannot be
    // made (nothing is left open then).
    std::unique_ptr<juce::AudioFormatWriter> create_take_writer (juce::AudioFormat& format, const juce::File& file, double rate)
    {
        auto stream = std::make_unique<juce::FileOutputStream> (file);
        if (stream->failedToOpen())
            return nullptr;

        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), rate,
                                                                                 (unsigned) AudioRecorder::takeChannels,
                                                                                 AudioRecorder::takeBits, {}, 0));
        if (writer != nullptr)
            stream.release();   // the writer owns it now
        return writer;
    }
}

AudioRecorder::AudioRecorder (juce::AudioThumbnail& thumbnail)
    : liveThumbnail (thumbnail), silence ((size_t) silenceSamples, true)
{
    diskThread.startThread();
}

AudioRecorder::~AudioRecorder()
{
    stop();
}

void AudioRecorder::startRecording (const juce::File& wavFile, const juce::File& flacFile)
{
    stop();

    const auto rate = sampleRate.load();
    if (rate <= 0)
        return;

    // A file that stays (its folder locked) would be appended to: the take would start after
    // the old one's bytes. Such a take is not started.
    if (! wavFile.deleteFile() || ! flacFile.deleteFile() || wavFile.exists() || flacFile.exists())
        return;

    juce::WavAudioFormat wavFormat;
    juce::FlacAudioFormat flacFormat;
    auto wav = create_take_writer (wavFormat, wavFile, rate);
    auto flac = wav != nullptr ? create_take_writer (flacFormat, flacFile, rate) : nullptr;
    if (wav == nullptr || flac == nullptr)
        return;

    wavWriter = std::make_unique<juce::AudioFormatWriter::ThreadedWriter> (wav.release(), diskThread, fifoSamples);
    flacWriter = std::make_unique<juce::AudioFormatWriter::ThreadedWriter> (flac.release(), diskThread, fifoSamples);

    // The WAV header is rewritten every second, so a take cut short by a crash or a power loss
    // still reads up to its last second.
    wavWriter->setFlushInterval ((int) rate);

    liveThumbnail.reset (takeChannels, rate, 0);
    thumbnailPosition = 0;
    takeRate = rate;

    const juce::ScopedLock sl (writerLock);
    activeWavWriter = wavWriter.get();
    activeFlacWriter = flacWriter.get();
}

void AudioRecorder::stop()
{
    paused = 0;

    {
        const juce::ScopedLock sl (writerLock);
        activeWavWriter = nullptr;
        activeFlacWriter = nullptr;
    }

    // Outside the lock: each deletion writes out its FIFO and finishes its file.
    wavWriter.reset();
    flacWriter.reset();
}

void AudioRecorder::audioDeviceAboutToStart (juce::AudioIODevice* device)
{
    sampleRate = device != nullptr ? device->getCurrentSampleRate() : 0.0;
}

void AudioRecorder::audioDeviceStopped()
{
    sampleRate = 0.0;
}

void AudioRecorder::writeBlock (const float* const* channels, int numSamples)
{
    activeWavWriter->write (channels, numSamples);
    if (activeFlacWriter != nullptr)
        activeFlacWriter->write (channels, numSamples);

    const juce::AudioBuffer<float> block (const_cast<float* const*> (channels),
                                          juce::jmin (takeChannels, liveThumbnail.getNumChannels()), numSamples);
    liveThumbnail.addBlock (thumbnailPosition, block, 0, numSamples);
    thumbnailPosition += numSamples;
}

void AudioRecorder::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs,
                                                      float* const* outputs, int numOutputs,
                                                      int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    {
        const juce::ScopedLock sl (writerLock);

        if (activeWavWriter != nullptr && paused.load() == 0 && sampleRate.load() == takeRate)
        {
            const float* left = numInputs > 0 ? inputs[0] : nullptr;
            const float* right = numInputs > 1 ? inputs[1] : left;

            if (left != nullptr && right != nullptr)
            {
                const float* channels[takeChannels] = { left, right };
                writeBlock (channels, numSamples);
            }
            else
            {
                for (int done = 0; done < numSamples; done += silenceSamples)
                {
                    const auto n = juce::jmin (silenceSamples, numSamples - done);
                    const float* channels[takeChannels] = { left != nullptr ? left + done : silence.get(),
                                                            right != nullptr ? right + done : silence.get() };
                    writeBlock (channels, n);
                }
            }
        }
    }

    // The recorder's share of the device's output is silence.
    for (int i = 0; i < numOutputs; ++i)
        if (outputs[i] != nullptr)
            juce::FloatVectorOperations::clear (outputs[i], numSamples);
}
