#include "platform/linux/pulse_audio_device.h"
#include <cerrno>
#include <ctime>
#include <poll.h>
#include <utility>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform
{
namespace
{
    constexpr int deviceChannels = 2;
    // As JUCE's DirectSound type on Windows: 2560 frames (53 ms at 48 kHz), so a device that
    // only stands by (the shared device while nothing records or plays) wakes rarely.
    constexpr int defaultBlockSize = 2560;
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

    juce::int64 monotonic_ns()
    {
        timespec now {};
        clock_gettime (CLOCK_MONOTONIC, &now);
        return (juce::int64) now.tv_sec * 1000000000 + now.tv_nsec;
    }

    std::optional<PulseEndpoint> chosen (const std::vector<PulseEndpoint>& candidates, int opened)
    {
        if (opened >= 0)
            return candidates[(size_t) opened];
        if (! candidates.empty())
            return candidates.front();
        return std::nullopt;
    }
}

PulseAudioDevice::PulseAudioDevice (const juce::String& deviceName, std::vector<PulseEndpoint> outs, std::vector<PulseEndpoint> ins)
    : juce::AudioIODevice (deviceName, "DirectSound"),
      juce::Thread ("DirectSound"),   // at most 15 characters, or Linux keeps no name
      outputs (std::move (outs)), inputs (std::move (ins))
{
}

PulseAudioDevice::~PulseAudioDevice()
{
    close();
}

std::optional<PulseEndpoint> PulseAudioDevice::outputEndpoint() const   { return chosen (outputs, openedOutput); }
std::optional<PulseEndpoint> PulseAudioDevice::inputEndpoint() const    { return chosen (inputs, openedInput); }

juce::StringArray PulseAudioDevice::getOutputChannelNames()
{
    return ! outputs.empty() ? juce::StringArray { "Left", "Right" } : juce::StringArray();
}

juce::StringArray PulseAudioDevice::getInputChannelNames()
{
    return ! inputs.empty() ? juce::StringArray { "Left", "Right" } : juce::StringArray();
}

juce::Array<double> PulseAudioDevice::getAvailableSampleRates()
{
    juce::Array<double> rates { 44100.0, 48000.0, 88200.0, 96000.0 };
    for (auto endpoint : { outputEndpoint(), inputEndpoint() })
        if (endpoint && endpoint->rate > 0)
            rates.addIfNotAlreadyThere ((double) endpoint->rate);
    rates.sort();
    return rates;
}

juce::Array<int> PulseAudioDevice::getAvailableBufferSizes()
{
    return { 64, 128, 256, 512, 1024, 2048, defaultBlockSize, 4096 };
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
    const auto input = inputEndpoint(), output = outputEndpoint();
    if (input && input->rate > 0)
        return input->rate;
    return output ? output->rate : 0;
}

int PulseAudioDevice::framesIn (int milliseconds) const
{
    return (int) (rate * milliseconds / 1000);
}

int PulseAudioDevice::getOutputLatencyInSamples()
{
    return playStream != nullptr ? outputAhead + blockSize : 0;
}

int PulseAudioDevice::getInputLatencyInSamples()
{
    return recordStream != nullptr ? inputCushion : 0;
}

//==============================================================================
bool PulseAudioDevice::runLoopUntil (std::function<bool()> done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! done())
    {
        // Rounds of at most 10 ms, so a server that stops answering is noticed.
        if (juce::Time::getMillisecondCounter() > end
            || pa->pa_mainloop_prepare (loop, 10000) < 0 || pa->pa_mainloop_poll (loop) < 0 || pa->pa_mainloop_dispatch (loop) < 0)
            return false;
    }
    return true;
}

pa_stream* PulseAudioDevice::openStream (const PulseEndpoint& endpoint, bool forInput)
{
    const pa_sample_spec spec { PA_SAMPLE_FLOAT32NE, (uint32_t) rate, (uint8_t) deviceChannels };
    pa_channel_map map;
    pa->pa_channel_map_init_stereo (&map);

    auto* stream = pa->pa_stream_new (context, forInput ? "Input" : "Output", &spec, &map);
    if (stream == nullptr)
        return nullptr;

    // Killed with its endpoint rather than moved to another one; quiet until started. The
    // input sets the source's latency to its fragment; the output's buffer is the length
    // asked for (with the latency adjusted, the server would shorten it to what the sink
    // keeps, and a busy moment would find it empty).
    const auto common = PA_STREAM_DONT_MOVE | PA_STREAM_START_CORKED;
    const auto frameBytes = (uint32_t) (deviceChannels * sizeof (float));
    int result;

    if (forInput)
    {
        const pa_buffer_attr attr { (uint32_t) -1, (uint32_t) -1, (uint32_t) -1, (uint32_t) -1, (uint32_t) fragmentFrames * frameBytes };
        result = pa->pa_stream_connect_record (stream, endpoint.name.toRawUTF8(), &attr, (pa_stream_flags_t) (common | PA_STREAM_ADJUST_LATENCY));
        pa->pa_stream_set_overflow_callback (stream, [] (pa_stream*, void* self) { ++((PulseAudioDevice*) self)->xruns; }, this);
    }
    else
    {
        const auto attr = playbackAttributes();
        result = pa->pa_stream_connect_playback (stream, endpoint.name.toRawUTF8(), &attr, (pa_stream_flags_t) common, nullptr, nullptr);
        pa->pa_stream_set_underflow_callback (stream, [] (pa_stream*, void* self) { ((PulseAudioDevice*) self)->outputRanOut(); }, this);
    }

    if (result == 0)
        runLoopUntil ([this, stream] { return pa->pa_stream_get_state (stream) != PA_STREAM_CREATING; }, connectTimeoutMs);

    if (result != 0 || pa->pa_stream_get_state (stream) != PA_STREAM_READY)
    {
        pa->pa_stream_set_overflow_callback (stream, nullptr, nullptr);
        pa->pa_stream_set_underflow_callback (stream, nullptr, nullptr);
        pa->pa_stream_disconnect (stream);
        pa->pa_stream_unref (stream);
        return nullptr;
    }

    // From now on its end (the endpoint removed, the server gone) ends the device's streaming;
    // a candidate that never opened is no failure of the device.
    pa->pa_stream_set_state_callback (stream, [] (pa_stream* s, void* self)
    {
        auto& device = *(PulseAudioDevice*) self;
        if (! PA_STREAM_IS_GOOD (device.pa->pa_stream_get_state (s)))
            device.streamFailed = true;
    }, this);
    return stream;
}

juce::String PulseAudioDevice::open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels,
                                     double sampleRate, int bufferSizeSamples)
{
    close();
    lastError.clear();
    streamFailed = false;
    openedInput = openedOutput = -1;

    rate = sampleRate > 0 ? sampleRate : getCurrentSampleRate();
    if (rate <= 0)
        rate = 48000.0;
    blockSize = bufferSizeSamples > 0 ? juce::jlimit (32, 8192, bufferSizeSamples) : defaultBlockSize;
    activeInputs = ! inputs.empty() ? first_two (inputChannels) : juce::BigInteger();
    activeOutputs = ! outputs.empty() ? first_two (outputChannels) : juce::BigInteger();
    inputChannelIndex = channel_indices (activeInputs);
    outputChannelIndex = channel_indices (activeOutputs);

    // The server sends the input, and asks for output, a block at a time (at least 5 ms), so
    // a device with large blocks wakes rarely; the output is kept two blocks, and at least
    // 60 ms, ahead of the sink, which takes a fragment of its own at a time and must never
    // find it missing when the machine is busy.
    fragmentFrames = juce::jmax (framesIn (5), blockSize);
    outputAhead = juce::jmax (2 * blockSize, framesIn (60));
    mostOutputAhead = juce::jmax (outputAhead.load(), framesIn (200));
    blockNs = 1.0e9 * blockSize / rate;
    blockBytes = (size_t) blockSize * deviceChannels * sizeof (float);

    pa = pulse_api();
    loop = pa != nullptr ? pa->pa_mainloop_new() : nullptr;
    context = loop != nullptr ? pa->pa_context_new (pa->pa_mainloop_get_api (loop), "deskpanel") : nullptr;

    if (context == nullptr || pa->pa_context_connect (context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || ! runLoopUntil ([this] { return ! PA_CONTEXT_IS_GOOD (pa->pa_context_get_state (context))
                                          || pa->pa_context_get_state (context) == PA_CONTEXT_READY; }, connectTimeoutMs)
        || pa->pa_context_get_state (context) != PA_CONTEXT_READY)
    {
        lastError = "The sound server cannot be reached";
        release();
        return lastError;
    }

    pa->pa_context_set_state_callback (context, [] (pa_context* c, void* self)
    {
        auto& device = *(PulseAudioDevice*) self;
        if (! PA_CONTEXT_IS_GOOD (device.pa->pa_context_get_state (c)))
            device.streamFailed = true;
    }, this);

    // Each side takes the first of its endpoints that the server still has.
    for (size_t i = 0; ! activeInputs.isZero() && i < inputs.size() && recordStream == nullptr; ++i)
        if ((recordStream = openStream (inputs[i], true)) != nullptr)
            openedInput = (int) i;
    for (size_t i = 0; ! activeOutputs.isZero() && i < outputs.size() && playStream == nullptr; ++i)
        if ((playStream = openStream (outputs[i], false)) != nullptr)
            openedOutput = (int) i;

    if (! activeInputs.isZero() && recordStream == nullptr)
        lastError = "Cannot open the input \"" + inputs.front().description + "\"";
    else if (! activeOutputs.isZero() && playStream == nullptr)
        lastError = "Cannot open the output \"" + outputs.front().description + "\"";
    else if (! openWakeEvents())
        lastError = "Cannot start the audio thread";

    // The server has the last word on the fragment (a source of fixed latency sends its own
    // size): the clock starts once a block and a fragment, with 10 ms to spare, are in.
    auto fragment = fragmentFrames;
    if (recordStream != nullptr)
        if (auto* attr = pa->pa_stream_get_buffer_attr (recordStream); attr != nullptr && attr->fragsize != (uint32_t) -1)
            fragment = (int) (attr->fragsize / (deviceChannels * sizeof (float)));
    inputCushion = juce::jmax (2 * blockSize, blockSize + fragment + framesIn (10), framesIn (20));

    // Everything the audio thread needs, allocated here once.
    fifoCapacity = 4 * (inputCushion + blockSize);
    inputFifo.calloc ((size_t) fifoCapacity * deviceChannels);
    playBlock.calloc ((size_t) blockSize * deviceChannels);
    playQueue.calloc ((size_t) (queueBlocks * blockSize * deviceChannels));
    inputBuffer.setSize (inputChannelIndex.size(), blockSize);
    outputBuffer.setSize (outputChannelIndex.size(), blockSize);

    if (lastError.isNotEmpty())
    {
        release();
        return lastError;
    }

    opened = true;
    return {};
}

pa_buffer_attr PulseAudioDevice::playbackAttributes() const
{
    // The server starts (and after running out restarts) the sink's stream once it holds the
    // whole length.
    const auto frameBytes = (uint32_t) (deviceChannels * sizeof (float));
    return { (uint32_t) -1, (uint32_t) outputAhead * frameBytes, (uint32_t) -1, (uint32_t) fragmentFrames * frameBytes, (uint32_t) -1 };
}

void PulseAudioDevice::outputRanOut()
{
    ++xruns;

    // The machine held this thread, or the server, up for longer than the output lasts: the
    // output is kept half as far ahead again (up to 200 ms), so the next such moment finds
    // it there. The sink's stream waits for the new length before it plays on.
    if (outputAhead < mostOutputAhead)
    {
        outputAhead = juce::jmin (mostOutputAhead, outputAhead * 3 / 2);
        const auto attr = playbackAttributes();
        if (auto* op = pa->pa_stream_set_buffer_attr (playStream, &attr, nullptr, nullptr))
            pa->pa_operation_unref (op);
    }
}

bool PulseAudioDevice::openWakeEvents()
{
    // stop() wakes the audio thread through the event; the clock through the timer.
    wakeFd = eventfd (0, EFD_NONBLOCK | EFD_CLOEXEC);
    timerFd = timerfd_create (CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (wakeFd < 0 || timerFd < 0)
        return false;

    auto* api = pa->pa_mainloop_get_api (loop);
    const auto drain = [] (pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*)
    {
        juce::uint64 count;
        [[maybe_unused]] auto n = read (fd, &count, sizeof count);
    };
    wakeEvent = api->io_new (api, wakeFd, PA_IO_EVENT_INPUT, drain, nullptr);
    timerEvent = api->io_new (api, timerFd, PA_IO_EVENT_INPUT, drain, nullptr);
    return wakeEvent != nullptr && timerEvent != nullptr;
}

void PulseAudioDevice::release()
{
    if (loop != nullptr)
    {
        auto* api = pa->pa_mainloop_get_api (loop);
        for (auto** event : { &wakeEvent, &timerEvent })
            if (*event != nullptr)
                api->io_free (std::exchange (*event, nullptr));
    }
    for (auto* fd : { &wakeFd, &timerFd })
        if (*fd >= 0)
            ::close (std::exchange (*fd, -1));

    for (auto** stream : { &recordStream, &playStream })
    {
        if (*stream == nullptr)
            continue;
        pa->pa_stream_set_state_callback (*stream, nullptr, nullptr);
        pa->pa_stream_set_overflow_callback (*stream, nullptr, nullptr);
        pa->pa_stream_set_underflow_callback (*stream, nullptr, nullptr);
        pa->pa_stream_disconnect (*stream);
        pa->pa_stream_unref (*stream);
        *stream = nullptr;
    }

    if (context != nullptr)
    {
        pa->pa_context_set_state_callback (context, nullptr, nullptr);
        pa->pa_context_disconnect (context);
        pa->pa_context_unref (context);
        context = nullptr;
    }

    if (loop != nullptr)
        pa->pa_mainloop_free (loop);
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
            if (auto* flush = pa->pa_stream_flush (stream, nullptr, nullptr))
                pa->pa_operation_unref (flush);

        auto* op = pa->pa_stream_cork (stream, corked ? 1 : 0, nullptr, nullptr);
        ok = op != nullptr
              && runLoopUntil ([this, op] { return pa->pa_operation_get_state (op) != PA_OPERATION_RUNNING; }, connectTimeoutMs)
              && ok;
        if (op != nullptr)
            pa->pa_operation_unref (op);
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
    fifoStart = fifoFrames = 0;
    queueStart = queuedBlocks = 0;
    queueHeadWritten = 0;
    clockRunning = false;
    armedNs = -1;
    xruns = 0;

    if (streamFailed || ! setCorked (false))
    {
        streamFailed = true;
        return;
    }

    // Real-time scheduling where the system grants it (the lowest real-time priority, above
    // every ordinary thread and below the sound server's own), so a busy machine does not
    // make the clock late; an ordinary thread otherwise.
    juce::Thread::RealtimeOptions realtime;
    realtime.priority = 0;
    if (! startRealtimeThread (realtime))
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
    // Without an input the clock starts at once; with one, when the cushion is in.
    if (recordStream == nullptr)
        startClock (monotonic_ns());
    armTimer();

    while (! threadShouldExit() && ! streamFailed)
    {
        if (clockRunning && ! waitingForInput)
        {
            // On the clock, the thread sleeps until the next block is due (or stop() wakes
            // it) and then takes in all the server sent meanwhile: a source that delivers in
            // small pieces wakes it no more often than its blocks.
            // The clock is the truth, the timer only the alarm (the loop's own rounds may
            // have taken its expiry, or stop()'s wake, already).
            // Each wake costs system calls, so only what poll reported is read.
            pollfd fds[] { { timerFd, POLLIN, 0 }, { wakeFd, POLLIN, 0 } };
            const auto due = monotonic_ns() >= nextBlockNs || threadShouldExit();
            if (poll (fds, 2, due ? 0 : -1) < 0 && errno != EINTR)
                streamFailed = true;
            for (auto& p : fds)
            {
                juce::uint64 count;
                if ((p.revents & POLLIN) != 0)
                    [[maybe_unused]] auto n = read (p.fd, &count, sizeof count);
            }
            for (int rounds = 0; rounds < 64 && ! streamFailed; ++rounds)
            {
                const auto dispatched = pa->pa_mainloop_iterate (loop, 0, nullptr);
                if (dispatched < 0)
                    streamFailed = true;
                if (dispatched <= 0)
                    break;
            }
        }
        else if (pa->pa_mainloop_iterate (loop, 1, nullptr) < 0)
        {
            // Waiting for input: the server's next delivery wakes the thread.
            streamFailed = true;
        }

        if (streamFailed || threadShouldExit())
            break;

        if (recordStream != nullptr)
            readInput();
        onClock();
        if (playStream != nullptr)
        {
            writeQueued();
            // What was written goes to the server now, not at the next wake.
            while (pa->pa_mainloop_iterate (loop, 0, nullptr) > 0) {}
        }
    }

    if (streamFailed && ! threadShouldExit())
        callback->audioDeviceError ("The sound device was removed or the sound server stopped");
}

void PulseAudioDevice::readInput()
{
    // Until the stream has nothing more (peek then gives no bytes).
    for (;;)
    {
        const void* data = nullptr;
        size_t bytes = 0;
        if (pa->pa_stream_peek (recordStream, &data, &bytes) < 0)
        {
            streamFailed = true;
            return;
        }
        if (bytes == 0)
            return;

        // A fragment may hold part of a block or several blocks; a hole is silence. Input that
        // finds no room (the callback stalled for long) pushes out the oldest.
        auto frames = (int) (bytes / (deviceChannels * sizeof (float)));
        auto* from = (const float*) data;
        if (frames > fifoCapacity)
        {
            if (from != nullptr)
                from += (frames - fifoCapacity) * deviceChannels;
            frames = fifoCapacity;
        }
        const auto overflow = fifoFrames + frames - fifoCapacity;
        if (overflow > 0)
        {
            fifoStart = (fifoStart + overflow) % fifoCapacity;
            fifoFrames -= overflow;
            ++xruns;
        }
        while (frames > 0)
        {
            const auto end = (fifoStart + fifoFrames) % fifoCapacity;
            const auto take = juce::jmin (frames, fifoCapacity - end);
            auto* to = inputFifo.get() + (size_t) end * deviceChannels;
            if (from != nullptr)
            {
                memcpy (to, from, (size_t) take * deviceChannels * sizeof (float));
                from += take * deviceChannels;
            }
            else
            {
                juce::FloatVectorOperations::clear (to, take * deviceChannels);
            }
            fifoFrames += take;
            frames -= take;
        }
        pa->pa_stream_drop (recordStream);
    }
}

void PulseAudioDevice::startClock (juce::int64 nowNs)
{
    clockRunning = true;
    nextBlockNs = nowNs;
    nextBlockAt = (double) nowNs;
    inputLevel = juce::jmax (inputCushion, fifoFrames - blockSize);
}

double PulseAudioDevice::nextPeriodNs()
{
    if (recordStream == nullptr)
        return blockNs;

    // The level after each block, smoothed over about a quarter of a second (the input comes
    // in fragments, so it rises and falls within a fragment's time), is steered back to the
    // cushion within about half a second: a level that is a fragment too high shortens the
    // period by a few per cent. The steering is bounded, so a source that stalls does not
    // race the clock once it delivers what it owes.
    const auto smoothing = juce::jmin (1.0, blockSize / (0.25 * rate));
    inputLevel += (fifoFrames - inputLevel) * smoothing;
    const auto correction = (inputLevel - inputCushion) / (0.5 * rate);
    return blockNs / (1.0 + juce::jlimit (-0.08, 0.08, correction));
}

void PulseAudioDevice::onClock()
{
    const auto now = monotonic_ns();

    if (! clockRunning && recordStream != nullptr && fifoFrames >= inputCushion)
        startClock (now);

    // Every block that is due, in a row if the thread was held up; beyond a cushion's worth
    // the clock starts afresh instead of racing to catch up. A block whose input has not come
    // waits for it, and the clock then beats on from the moment it came rather than making
    // up the time in a burst of blocks: the steering fills the cushion again.
    const auto waited = std::exchange (waitingForInput, false);
    const auto mostInARow = inputCushion / blockSize + 2;
    for (int inARow = 0; clockRunning && now >= nextBlockNs; ++inARow)
    {
        if (inARow == mostInARow)
        {
            startClock (now);
            break;
        }

        if (recordStream != nullptr && fifoFrames < blockSize)
        {
            waitingForInput = true;
            break;
        }

        // An output alone whose sink keeps no pace with the clock: that block waits its turn.
        if (recordStream != nullptr || queuedBlocks < queueBlocks / 2)
            runBlock();

        if (waited && inARow == 0)
            nextBlockAt = (double) now;
        nextBlockAt += nextPeriodNs();
        nextBlockNs = (juce::int64) nextBlockAt;
    }

    // A source that stalled for long (or a server that held its input back) then delivers a
    // burst the steering would take seconds to work off, while the next such burst may find
    // no room and the output stays short as long: beyond twice the cushion, the blocks are
    // taken at once, down to the cushion.
    if (clockRunning && recordStream != nullptr && fifoFrames >= 2 * inputCushion)
        for (int extra = 0; extra < mostInARow && fifoFrames - blockSize >= inputCushion; ++extra)
            runBlock();

    armTimer();
}

void PulseAudioDevice::armTimer()
{
    // Set again only when the next block's time changed (the server wakes the thread more
    // often than the clock does).
    const auto due = clockRunning && ! waitingForInput ? nextBlockNs : 0;
    if (due == armedNs)
        return;
    armedNs = due;

    itimerspec when {};
    when.it_value.tv_sec = (time_t) (due / 1000000000);
    when.it_value.tv_nsec = (long) (due % 1000000000);
    timerfd_settime (timerFd, TFD_TIMER_ABSTIME, &when, nullptr);
}

void PulseAudioDevice::runBlock()
{
    const auto numIns = inputChannelIndex.size(), numOuts = outputChannelIndex.size();

    if (recordStream != nullptr)
    {
        for (int n = 0; n < blockSize; ++n)
        {
            const auto* frame = inputFifo.get() + (size_t) ((fifoStart + n) % fifoCapacity) * deviceChannels;
            for (int i = 0; i < numIns; ++i)
                inputBuffer.setSample (i, n, frame[inputChannelIndex.getUnchecked (i)]);
        }
        fifoStart = (fifoStart + blockSize) % fifoCapacity;
        fifoFrames -= blockSize;
    }
    else
    {
        inputBuffer.clear();
    }
    outputBuffer.clear();

    const juce::AudioIODeviceCallbackContext noHostTime;
    callback->audioDeviceIOCallbackWithContext (inputBuffer.getArrayOfReadPointers(), numIns,
                                                outputBuffer.getArrayOfWritePointers(), numOuts,
                                                blockSize, noHostTime);
    if (playStream != nullptr)
        queueOutput();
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

void PulseAudioDevice::queueOutput()
{
    // Paced by the input, whose device clocks its sink too: each block goes to the server at
    // once, asked for or not. The server's requests come from its main thread, which a busy
    // machine may hold up for longer than the sink's buffer lasts; its real-time threads
    // play what is there.
    if (recordStream != nullptr)
    {
        interleave (playBlock.get());
        if (pa->pa_stream_write (playStream, playBlock.get(), blockBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            streamFailed = true;
        return;
    }

    // An output alone keeps to what the sink asks for: in the queue until it has room. A
    // full queue means the sink's clock is slower for good: that block goes.
    if (queuedBlocks == queueBlocks)
    {
        ++xruns;
        return;
    }
    interleave (playQueue.get() + (size_t) ((queueStart + queuedBlocks) % queueBlocks) * (size_t) blockSize * deviceChannels);
    ++queuedBlocks;
    writeQueued();
}

void PulseAudioDevice::writeQueued()
{
    // As much as the server asks for, whole blocks or not: it may want less than a block at
    // a time (and start the sink only once its buffer is full).
    while (queuedBlocks > 0)
    {
        const auto writable = pa->pa_stream_writable_size (playStream);
        if (writable == (size_t) -1)
        {
            streamFailed = true;
            return;
        }
        const auto bytes = juce::jmin (writable, blockBytes - queueHeadWritten) & ~(size_t) (deviceChannels * sizeof (float) - 1);
        if (bytes == 0)
            return;

        const auto* block = (const char*) (playQueue.get() + (size_t) queueStart * (size_t) blockSize * deviceChannels);
        if (pa->pa_stream_write (playStream, block + queueHeadWritten, bytes, nullptr, 0, PA_SEEK_RELATIVE) < 0)
        {
            streamFailed = true;
            return;
        }
        queueHeadWritten += bytes;
        if (queueHeadWritten == blockBytes)
        {
            queueHeadWritten = 0;
            queueStart = (queueStart + 1) % queueBlocks;
            --queuedBlocks;
        }
    }
}
}
