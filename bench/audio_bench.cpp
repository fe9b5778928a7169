// audio_bench: the "DirectSound" type over the Pulse server side by side with JUCE's ALSA type on
// the "pulse" device, both streaming 48 kHz stereo in and out through the same simulated
// endpoints (made the server's defaults, so ALSA's "pulse" uses them too).
//
//   BUILD_DIR=build-bench DESKPANEL_CMAKE_ARGS=-DDESKPANEL_BENCHMARKS=ON tools/build.sh --target audio_bench
//   tools/pulse-fixture.sh run build-bench/bench/audio_bench [--seconds 10] [--block 512] [--only ours|alsa|idle]
//
// Prints, per type: the process's CPU share while streaming, the callback period (mean,
// standard deviation, worst deviation, 99th percentile of the deviation), the callbacks
// counted against those expected, xruns, whether the microphone's counter pattern arrived
// without a gap, and the breaks in it heard at the speakers (the callback plays its input).
// `--only idle` measures the device as the panel keeps it while nothing records or plays.
#include "platform/linux/pulse_device_type.h"
#include "simaudio.h"
#include <juce_audio_devices/juce_audio_devices.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

// Passes input to output and notes when each callback came; nothing allocated while running.
struct TimingCallback : juce::AudioIODeviceCallback
{
    explicit TimingCallback (size_t maxCallbacks) : times (maxCallbacks), frames (maxCallbacks * 4096) {}

    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    void audioDeviceIOCallbackWithContext (const float* const* ins, int numIns, float* const* outs, int numOuts,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        const auto i = count.load (std::memory_order_relaxed);
        if (i < times.size())
        {
            times[i] = Clock::now();
            for (int n = 0; n < numSamples && recorded + 2 <= frames.size(); ++n)
                for (int c = 0; c < 2; ++c)
                    frames[recorded++] = c < numIns ? (std::int16_t) std::lrint (ins[c][n] * 32768.0f) : 0;
            count.store (i + 1, std::memory_order_release);
        }
        for (int c = 0; c < numOuts; ++c)
            std::copy_n (c < numIns ? ins[c] : ins[0], numSamples, outs[c]);
    }

    std::vector<Clock::time_point> times;
    std::vector<std::int16_t> frames;
    size_t recorded = 0;
    std::atomic<size_t> count { 0 };
};

double cpu_seconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6
         + (double) usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// Breaks in the counter pattern heard at the speakers: where a stretch of at least 10 ms of
// it ends and another starts later (a gap of silence, or lost or repeated sound).
int counter_breaks (const std::int16_t* frames, size_t count)
{
    int breaks = 0;
    bool seenRun = false;
    for (size_t start = 0; start < count;)
    {
        const auto run = simaudio::longest_counter_run (frames + start * 2, std::min<size_t> (480, count - start), 2, true);
        const bool inPattern = run == std::min<size_t> (480, count - start);
        if (inPattern && ! seenRun)
            seenRun = true;
        else if (! inPattern && seenRun)
        {
            ++breaks;
            seenRun = false;
        }
        start += 480;
    }
    return breaks;
}

bool measure (const char* label, juce::AudioIODeviceType& type, const juce::String& output, const juce::String& input,
              const juce::String& speakersMonitor, double seconds, int block)
{
    std::unique_ptr<juce::AudioIODevice> device (type.createDevice (output, input));
    if (device == nullptr)
    {
        std::printf ("%-26s no device \"%s\" / \"%s\"\n", label, output.toRawUTF8(), input.toRawUTF8());
        return false;
    }
    const auto error = device->open (3, 3, 48000.0, block);
    if (error.isNotEmpty())
    {
        std::printf ("%-26s cannot open: %s\n", label, error.toRawUTF8());
        return false;
    }

    TimingCallback callback ((size_t) (seconds * 48000 / block * 2) + 64);
    device->start (&callback);

    // Settle for half a second, then measure. What the speakers play is recorded meanwhile by a
    // process of its own: a device may hide that the server ran out of its output (ALSA's
    // "pulse" device reports no underruns), so the pattern heard there tells.
    juce::Thread::sleep (500);
    const juce::TemporaryFile heardFile (".raw");
    juce::ChildProcess listener;
    listener.start (juce::StringArray { "timeout", "-s", "INT", juce::String (seconds, 2), "parec", "--raw", "--format=s16le",
                                        "--rate=48000", "--channels=2", "--latency-msec=100", "-d", speakersMonitor,
                                        heardFile.getFile().getFullPathName() }, 0);
    juce::Thread::sleep (300);   // its stream connects
    const auto firstCallback = callback.count.load();
    const auto cpuBefore = cpu_seconds();
    const auto wallBefore = Clock::now();
    juce::Thread::sleep ((int) (seconds * 1000));
    const auto cpu = cpu_seconds() - cpuBefore;
    const auto wall = std::chrono::duration<double> (Clock::now() - wallBefore).count();
    const auto lastCallback = callback.count.load (std::memory_order_acquire);
    const auto xruns = device->getXRunCount();
    const auto rate = device->getCurrentSampleRate();
    listener.waitForProcessToFinish (5000);
    device->stop();
    device->close();

    juce::MemoryBlock heard;
    heardFile.getFile().loadFileAsData (heard);
    const auto heardFrames = heard.getSize() / (2 * sizeof (std::int16_t));
    const auto heardBreaks = counter_breaks ((const std::int16_t*) heard.getData(), heardFrames);

    std::vector<double> periods;
    for (auto i = firstCallback + 1; i < lastCallback; ++i)
        periods.push_back (std::chrono::duration<double, std::milli> (callback.times[i] - callback.times[i - 1]).count());
    if (periods.size() < 10)
    {
        std::printf ("%-26s only %zu callbacks\n", label, periods.size());
        return false;
    }

    const double nominal = block * 1000.0 / rate;
    double sum = 0, squares = 0, worst = 0;
    std::vector<double> deviations;
    for (auto p : periods)
    {
        sum += p;
        squares += p * p;
        worst = std::max (worst, std::abs (p - nominal));
        deviations.push_back (std::abs (p - nominal));
    }
    const double mean = sum / (double) periods.size();
    const double sd = std::sqrt (std::max (0.0, squares / (double) periods.size() - mean * mean));
    std::sort (deviations.begin(), deviations.end());
    const double p99 = deviations[(size_t) ((double) deviations.size() * 0.99)];
    const double expected = wall * rate / block;

    std::printf ("%-26s %6.2f %%   %7.3f  %6.3f  %7.3f  %7.3f   %5zu/%5.0f  %5d   %-5s  %4d in %.0f s\n", label, 100.0 * cpu / wall, mean,
                 sd, worst, p99, lastCallback - firstCallback, expected, xruns,
                 simaudio::longest_counter_run (callback.frames.data(), callback.recorded / 2, 2, true) >= (size_t) (wall * rate * 0.9) ? "whole" : "gaps",
                 heardBreaks, (double) heardFrames / 48000.0);
    return true;
}
}

// Wake-ups of the process's threads so far (voluntary context switches), from /proc.
long wakeups()
{
    long total = 0;
    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
    {
        juce::StringArray lines;
        lines.addLines (task.getChildFile ("status").loadFileAsString());
        for (auto& line : lines)
            if (line.startsWith ("voluntary_ctxt_switches:"))
                total += line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    }
    return total;
}

// The shared device as the panel keeps it while nothing records or plays: opened at its
// default block size with a callback that only hands back silence.
void measure_idle (juce::AudioIODeviceType& type, const juce::String& output, const juce::String& input, double seconds)
{
    struct Silence : juce::AudioIODeviceCallback
    {
        void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
        void audioDeviceStopped() override {}
        void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outs, int numOuts, int numSamples,
                                               const juce::AudioIODeviceCallbackContext&) override
        {
            for (int c = 0; c < numOuts; ++c)
                juce::FloatVectorOperations::clear (outs[c], numSamples);
        }
    } silence;

    std::unique_ptr<juce::AudioIODevice> device (type.createDevice (output, input));
    if (device == nullptr || device->open (3, 3, 48000.0, 0).isNotEmpty())
    {
        std::printf ("idle: cannot open the device\n");
        return;
    }
    device->start (&silence);
    juce::Thread::sleep (2000);
    const auto cpuBefore = cpu_seconds();
    const auto wakeupsBefore = wakeups();
    const auto wallBefore = Clock::now();
    juce::Thread::sleep ((int) (seconds * 1000));
    const auto wall = std::chrono::duration<double> (Clock::now() - wallBefore).count();
    const auto cpu = cpu_seconds() - cpuBefore;
    const auto woke = wakeups() - wakeupsBefore;
    std::printf ("idle, %d-frame blocks, silent callback: %.3f %% CPU, %.0f wake-ups/s (the whole process), %d xruns\n",
                 device->getCurrentBufferSizeSamples(), 100.0 * cpu / wall, (double) woke / wall, device->getXRunCount());
    device->stop();
    device->close();
}

int main (int argc, char** argv)
{
    double seconds = 10;
    int block = 512;
    std::string only;   // "ours" or "alsa": one type alone
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (std::string (argv[i]) == "--seconds") seconds = std::atof (argv[i + 1]);
        if (std::string (argv[i]) == "--block")   block = std::atoi (argv[i + 1]);
        if (std::string (argv[i]) == "--only")    only = argv[i + 1];
    }

    if (! simaudio::sound_server_reachable())
    {
        std::fprintf (stderr, "no sound server: run under tools/pulse-fixture.sh run\n");
        return 1;
    }

    juce::MessageManager::getInstance();

    // The endpoints live in a process of their own, so their writer's CPU time is not counted.
    juce::ChildProcess endpoints;
    const juce::String model = "BENCH" + juce::String ((int) getpid());
    if (! endpoints.start (juce::StringArray { SIMAUDIO_ENDPOINTS_TOOL, "--model", model, "--rate", "48000", "--signal", "counter" }))
        return 1;
    for (char c = 0; endpoints.readProcessOutput (&c, 1) == 1 && c != '\n';) {}

    platform::PulseDeviceType ours;
    ours.scanForDevices();
    const auto speakers = "Speakers (" + model + " USB Audio)", microphone = "Microphone (" + model + " USB Audio)";

    // ALSA's "pulse" device plays to and records from the server's defaults.
    platform::PulseServerWatch watch ({});
    const auto lists = watch.fetch (2000);
    juce::String monitor;
    for (auto& e : lists.outputs)
        if (e.description == speakers)
            juce::ChildProcess().start ("pactl set-default-sink " + e.name), juce::Thread::sleep (100), monitor = e.name + ".monitor";
    for (auto& e : lists.inputs)
        if (e.description == microphone)
            juce::ChildProcess().start ("pactl set-default-source " + e.name), juce::Thread::sleep (100);

    std::unique_ptr<juce::AudioIODeviceType> alsa (juce::AudioIODeviceType::createAudioIODeviceType_ALSA());
    alsa->scanForDevices();

    if (only == "idle")
    {
        measure_idle (ours, speakers, microphone, seconds);
        endpoints.kill();
        juce::MessageManager::deleteInstance();
        return 0;
    }

    std::printf ("48 kHz stereo in+out, %d-frame blocks (%.3f ms), %.0f s each\n", block, block * 1000.0 / 48000, seconds);
    std::printf ("%-26s %8s   %7s  %6s  %7s  %7s   %11s  %5s   %-5s  %s\n", "type", "CPU", "mean ms", "sd ms", "worst", "p99 dev",
                 "callbacks", "xruns", "input", "breaks heard at the speakers");
    if (only != "alsa")
        measure ("DirectSound over Pulse", ours, speakers, microphone, monitor, seconds, block);
    const juce::String pulse = "PulseAudio Sound Server";   // ALSA's "pulse" device, as JUCE names it
    if (only != "ours")
        measure ("JUCE ALSA on \"pulse\"", *alsa, pulse, pulse, monitor, seconds, block);

    endpoints.kill();
    juce::MessageManager::deleteInstance();
    return 0;
}
