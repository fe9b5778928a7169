#include "platform/linux/pulse_audio_device.h"
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform
{
namespace
{
    constexpr int deviceChannels = 2;
    constexpr int defaultBlockSize = 512;
    constexpr int connectTimeoutMs = 3000;

    juce::BigInteger first_two (const juce::BigInteger& channels)
    {
        auto result = channels;
        result.setRange (deviceChannels, juce::jmax (0, channels.getHighestBit() + 1 - deviceChannels), false);
        return result;
    }

    juce::Array<int> channel_indices (const juce::BigInteger& channels)
    {
        juce::Array<int> indices;
        for (int i = 0; i < deviceChannels; ++i)
            if (channels[i])
                indices.add (i);
        return indices;
    }
}

PulseAudioDevice::PulseAudioDevice (const juce::String& deviceName, std::optional<PulseEndpoint> out, std::optional<PulseEndpoint> in)
    : juce::AudioIODevice (deviceName, "DirectSound"),
      juce::Thread ("DirectSound audio"),
      output (std::move (out)), input (std::move (in))
{
}

PulseAudioDevice::~PulseAudioDevice()
{
    close();
}

juce::StringArray PulseAudioDevice::getOutputChannelNames()
{
    return output ? juce::StringArray { "Left", "Right" } : juce::StringArray();
}

juce::StringArray PulseAudioDevice::getInputChannelNames()
{
    return input ? juce::StringArray { "Left", "Right" } : juce::StringArray();
}

juce::Array<double> PulseAudioDevice::getAvailableSampleRates()
{
    juce::Array<double> rates { 44100.0, 48000.0, 88200.0, 96000.0 };
    for (auto* endpoint : { &output, &input })
        if (*endpoint && (*endpoint)->rate > 0)
            rates.addIfNotAlreadyThere ((double) (*endpoint)->rate);
    rates.sort();
    return rates;
}

juce::Array<int> PulseAudioDevice::getAvailableBufferSizes()
{
    return { 64, 128, 256, 512, 1024, 2048, 4096 };
}

int PulseAudioDevice::getDefaultBufferSize()
{
    return defaultBlockSize;
}

double PulseAudioDevice::getCurrentSampleRate()
{
    if (opened)
        return rate;

    // Before opening: the endpoint's own rate, so nothing is resampled unless asked for.
    if (input && input->rate > 0)
        return input->rate;
    return output ? output->rate : 0;
}

int PulseAudioDevice::getOutputLatencyInSamples()
{
    return playStream != nullptr ? blockSize * 2 : 0;
}

//==============================================================================
bool PulseAudioDevice::runLoopUntil (std::function<bool()> done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end
            || pa_mainloop_prepare (loop, 10000) < 0 || pa_mainloop_poll (loop) < 0 || pa_mainloop_dispatch (loop) < 0)
            return false;
    }
    return true;
}

pa_stream* PulseAudioDevice::openStream (bool forInput)
{
    const pa_sample_spec spec { PA_SAMPLE_FLOAT32NE, (uint32_t) rate, (uint8_t) deviceChannels };
    pa_channel_map map;
    pa_channel_map_init_stereo (&map);

    auto* stream = pa_stream_new (context, forInput ? "Input" : "Output", &spec, &map);
    if (stream == nullptr)
        return nullptr;

    pa_stream_set_state_callback (stream, [] (pa_stream* s, void* self)
    {
        if (! PA_STREAM_IS_GOOD (pa_stream_get_state (s)))
            ((PulseAudioDevice*) self)->streamFailed = true;
    }, this);

    // Killed with its endpoint rather than moved to another one; quiet until started.
    const auto common = PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE | PA_STREAM_START_CORKED;
    const auto block = (uint32_t) blockBytes;
    int result;

    if (forInput)
    {
        const pa_buffer_attr attr { (uint32_t) -1, (uint32_t) -1, (uint32_t) -1, (uint32_t) -1, block };
        result = pa_stream_connect_record (stream, input->name.toRawUTF8(), &attr, (pa_stream_flags_t) common);
    }
    else
    {
        const pa_buffer_attr attr { (uint32_t) -1, 4 * block, 2 * block, block, (uint32_t) -1 };
        result = pa_stream_connect_playback (stream, output->name.toRawUTF8(), &attr, (pa_stream_flags_t) common, nullptr, nullptr);
    }

    if (result == 0)
        runLoopUntil ([stream] { return pa_stream_get_state (stream) != PA_STREAM_CREATING; }, connectTimeoutMs);

    if (result != 0 || pa_stream_get_state (stream) != PA_STREAM_READY)
    {
        pa_stream_set_state_callback (stream, nullptr, nullptr);
        pa_stream_disconnect (stream);
        pa_stream_unref (stream);
        return nullptr;
    }
    return stream;
}

juce::String PulseAudioDevice::open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                                     double sampleRate, int bufferSizeSamples)
{
    close();
    lastError.clear();
    streamFailed = false;

    rate = sampleRate > 0 ? sampleRate : getCurrentSampleRate();
    if (rate <= 0)
        rate = 48000.0;
    blockSize = bufferSizeSamples > 0 ? juce::jlimit (32, 8192, bufferSizeSamples) : defaultBlockSize;
    activeInputs = input ? first_two (inputChannels) : juce::BigInteger();
    activeOutputs = output ? first_two (outputChannels) : juce::BigInteger();
    inputChannelIndex = channel_indices (activeInputs);
    outputChannelIndex = channel_indices (activeOutputs);

    // Everything the audio thread needs, allocated here once.
    blockBytes = (size_t) blockSize * deviceChannels * sizeof (float);
    recordBlock.calloc ((size_t) blockSize * deviceChannels);
    playBlock.calloc ((size_t) blockSize * deviceChannels);
    playQueue.calloc ((size_t) (queueBlocks * blockSize * deviceChannels));
    queueStart = queuedBlocks = 0;
    inputBuffer.setSize (inputChannelIndex.size(), blockSize);
    outputBuffer.setSize (outputChannelIndex.size(), blockSize);
    recordFill = 0;

    loop = pa_mainloop_new();
    context = loop != nullptr ? pa_context_new (pa_mainloop_get_api (loop), "deskpanel") : nullptr;

    if (context == nullptr || pa_context_connect (context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || ! runLoopUntil ([this] { return ! PA_CONTEXT_IS_GOOD (pa_context_get_state (context))
                                          || pa_context_get_state (context) == PA_CONTEXT_READY; }, connectTimeoutMs)
        || pa_context_get_state (context) != PA_CONTEXT_READY)
    {
        lastError = "The sound server cannot be reached";
        release();
        return lastError;
    }

    pa_context_set_state_callback (context, [] (pa_context* c, void* self)
    {
        if (! PA_CONTEXT_IS_GOOD (pa_context_get_state (c)))
            ((PulseAudioDevice*) self)->streamFailed = true;
    }, this);

    if (! activeInputs.isZero() && (recordStream = openStream (true)) == nullptr)
        lastError = "Cannot open the input \"" + input->description + "\"";
    else if (! activeOutputs.isZero() && (playStream = openStream (false)) == nullptr)
        lastError = "Cannot open the output \"" + output->description + "\"";

    // stop() wakes the audio thread through this.
    wakeFd = eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (lastError.isEmpty() && wakeFd >= 0)
    {
        auto* api = pa_mainloop_get_api (loop);
        wakeEvent = api->io_new (api, wakeFd, PA_IO_EVENT_INPUT, [] (pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*)
        {
            eventfd_t value;
            eventfd_read (fd, &value);
        }, nullptr);
    }
    else if (lastError.isEmpty())
    {
        lastError = "Cannot start the audio thread";
    }

    if (lastError.isNotEmpty())
    {
        release();
        return lastError;
    }

    opened = true;
    return {};
}

void PulseAudioDevice::release()
{
    if (wakeEvent != nullptr)
    {
        auto* api = pa_mainloop_get_api (loop);
        api->io_free (wakeEvent);
        wakeEvent = nullptr;
    }
    if (wakeFd >= 0)
        ::close (wakeFd);
    wakeFd = -1;

    for (auto** stream : { &recordStream, &playStream })
    {
        if (*stream == nullptr)
            continue;
        pa_stream_set_state_callback (*stream, nullptr, nullptr);
        pa_stream_disconnect (*stream);
        pa_stream_unref (*stream);
        *stream = nullptr;
    }

    if (context != nullptr)
    {
        pa_context_set_state_callback (context, nullptr, nullptr);
        pa_context_disconnect (context);
        pa_context_unref (context);
        context = nullptr;
    }

    if (loop != nullptr)
        pa_mainloop_free (loop);
    loop = nullptr;
}

void PulseAudioDevice::close()
{
    stop();
    release();
    opened = false;
}

bool PulseAudioDevice::setCorked (bool corked)
{
    bool ok = true;

    for (auto* stream : { recordStream, playStream })
    {
        if (stream == nullptr || streamFailed)
            continue;

        // Sound left from before a stop, either way, is dropped before the stream runs again.
        if (! corked)
            if (auto* flush = pa_stream_flush (stream, nullptr, nullptr))
                pa_operation_unref (flush);

        auto* op = pa_stream_cork (stream, corked ? 1 : 0, nullptr, nullptr);
        ok = op != nullptr
              && runLoopUntil ([op] { return pa_operation_get_state (op) != PA_OPERATION_RUNNING; }, connectTimeoutMs)
              && ok;
        if (op != nullptr)
            pa_operation_unref (op);
    }
    return ok;
}

void PulseAudioDevice::start (juce::AudioIODeviceCallback* newCallback)
{
    if (! opened)
        newCallback = nullptr;

    stop();
    if (newCallback == nullptr)
        return;

    // As JUCE's own types do: the callback knows rate and block size before start() returns.
    newCallback->audioDeviceAboutToStart (this);
    callback = newCallback;
    recordFill = 0;
    queueStart = queuedBlocks = 0;
    xruns = 0;

    if (streamFailed || ! setCorked (false))
        streamFailed = true;
    else
        startThread (juce::Thread::Priority::highest);
}

void PulseAudioDevice::stop()
{
    if (isThreadRunning())
    {
        signalThreadShouldExit();
        eventfd_write (wakeFd, 1);
        stopThread (5000);
    }

    if (callback == nullptr)
        return;

    setCorked (true);
    auto* stopped = std::exchange (callback, nullptr);
    stopped->audioDeviceStopped();
}

//============================================================================== audio thread
void PulseAudioDevice::run()
{
    while (! threadShouldExit() && ! streamFailed)
    {
        // The wake event ends the wait at once on stop(); the timeout only guards against a
        // server that stops talking.
        if (pa_mainloop_prepare (loop, 200000) < 0 || pa_mainloop_poll (loop) < 0 || pa_mainloop_dispatch (loop) < 0)
            streamFailed = true;

        if (streamFailed || threadShouldExit())
            break;

        if (recordStream != nullptr)
        {
            pumpInput();
            if (playStream != nullptr)
                writeQueued();
        }
        else if (playStream != nullptr)
        {
            pumpOutput();
        }
    }

    if (streamFailed && ! threadShouldExit())
        callback->audioDeviceError ("The sound device was removed or the sound server stopped");
}

void PulseAudioDevice::pumpInput()
{
    for (;;)
    {
        const auto readable = pa_stream_readable_size (recordStream);
        if (readable == (size_t) -1)
            streamFailed = true;
        if (readable == 0 || readable == (size_t) -1)
            return;

        const void* data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek (recordStream, &data, &bytes) < 0)
        {
            streamFailed = true;
            return;
        }
        if (bytes == 0)
            return;

        // A fragment may hold part of a block or several blocks; a hole is silence.
        auto* from = (const char*) data;
        for (size_t left = bytes; left > 0;)
        {
            const auto take = std::min (left, blockBytes - recordFill);
            auto* to = (char*) recordBlock.get() + recordFill;
            if (from != nullptr)
            {
                memcpy (to, from, take);
                from += take;
            }
            else
            {
                memset (to, 0, take);
            }
            recordFill += take;
            left -= take;

            if (recordFill == blockBytes)
            {
                processBlock (true);
                recordFill = 0;
            }
        }
        pa_stream_drop (recordStream);
    }
}

void PulseAudioDevice::pumpOutput()
{
    for (;;)
    {
        const auto writable = pa_stream_writable_size (playStream);
        if (writable == (size_t) -1)
            streamFailed = true;
        if (writable == (size_t) -1 || writable < blockBytes)
            return;
        processBlock (false);
    }
}

void PulseAudioDevice::processBlock (bool withInput)
{
    const auto numIns = inputChannelIndex.size(), numOuts = outputChannelIndex.size();

    for (int i = 0; i < numIns; ++i)
    {
        auto* dest = inputBuffer.getWritePointer (i);
        const auto* src = recordBlock.get() + inputChannelIndex.getUnchecked (i);
        for (int n = 0; n < blockSize; ++n)
            dest[n] = withInput ? src[n * deviceChannels] : 0.0f;
    }
    for (int i = 0; i < numOuts; ++i)
        juce::FloatVectorOperations::clear (outputBuffer.getWritePointer (i), blockSize);

    const juce::AudioIODeviceCallbackContext noHostTime;
    callback->audioDeviceIOCallbackWithContext (inputBuffer.getArrayOfReadPointers(), numIns,
                                                outputBuffer.getArrayOfWritePointers(), numOuts,
                                                blockSize, noHostTime);
    if (playStream == nullptr)
        return;

    if (! withInput)
    {
        interleave (playBlock.get());
        if (pa_stream_write (playStream, playBlock.get(), blockBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            streamFailed = true;
        return;
    }

    // Paced by the input, the output waits in the queue until the sink asks for it. A full
    // queue means the sink's clock is slower for good: that block goes.
    if (queuedBlocks == queueBlocks)
    {
        ++xruns;
        return;
    }
    interleave (playQueue.get() + (size_t) ((queueStart + queuedBlocks) % queueBlocks) * (size_t) blockSize * deviceChannels);
    ++queuedBlocks;
    writeQueued();
}

void PulseAudioDevice::interleave (float* dest)
{
    juce::FloatVectorOperations::clear (dest, blockSize * deviceChannels);
    for (int i = 0; i < outputChannelIndex.size(); ++i)
    {
        const auto* src = outputBuffer.getReadPointer (i);
        auto* to = dest + outputChannelIndex.getUnchecked (i);
        for (int n = 0; n < blockSize; ++n)
            to[n * deviceChannels] = src[n];
    }
}

void PulseAudioDevice::writeQueued()
{
    while (queuedBlocks > 0)
    {
        const auto writable = pa_stream_writable_size (playStream);
        if (writable == (size_t) -1)
            streamFailed = true;
        if (writable == (size_t) -1 || writable < blockBytes)
            return;

        const auto* block = playQueue.get() + (size_t) queueStart * (size_t) blockSize * deviceChannels;
        if (pa_stream_write (playStream, block, blockBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        {
            streamFailed = true;
            return;
        }
        queueStart = (queueStart + 1) % queueBlocks;
        --queuedBlocks;
    }
}
}
