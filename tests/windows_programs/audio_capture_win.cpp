// audio_capture_win: the Windows side of the shared sound device's audio path. It opens the
// simulated device's microphone through JUCE's DirectSound type (as the panel's Windows build
// does), records and checks that the counter pattern arrives sample for sample.
//
//   audio_capture_win.exe MODEL [SECONDS] [RATE]
//
// The endpoints must exist before the program starts (a running Wine process never sees
// endpoints added later), e.g.:
//   simaudio-endpoints --model ZR7 --signal counter &   (then)   wine audio_capture_win.exe ZR7
//
// Records at least SECONDS, then on until the pattern has arrived whole for a quarter of a
// second without a gap, for at most a minute more: on a loaded machine the capture starts late
// and now and then loses a block, which breaks the pattern without being a fault of the path.
// Prints the endpoints DirectSound lists and the result. Exit code: 0 the pattern arrived whole,
// 1 it did not, 2 no such microphone.
#include <juce_audio_devices/juce_audio_devices.h>
#include "counter_pattern.h"
#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
struct Recorder : juce::AudioIODeviceCallback
{
    explicit Recorder (size_t maxFrames) : frames (maxFrames * 2) {}

    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    void audioDeviceIOCallbackWithContext (const float* const* ins, int numIns, float* const* outs, int numOuts,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        auto have = count.load (std::memory_order_relaxed);
        for (int n = 0; n < numSamples && (have + 1) * 2 <= frames.size(); ++n, ++have)
            for (int c = 0; c < 2; ++c)
                frames[have * 2 + (size_t) c] = (std::int16_t) juce::jlimit (-32768L, 32767L,
                                                                            std::lrint ((c < numIns ? ins[c][n] : 0.0f) * 32768.0f));
        count.store (have, std::memory_order_release);

        for (int c = 0; c < numOuts; ++c)
            juce::FloatVectorOperations::clear (outs[c], numSamples);
    }

    std::vector<std::int16_t> frames;
    std::atomic<size_t> count { 0 };
};
}

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s MODEL [SECONDS] [RATE]\n", argv[0]);
        return 2;
    }
    const juce::String model (argv[1]);
    const double seconds = argc > 2 ? std::atof (argv[2]) : 2.0;
    const double rate = argc > 3 ? std::atof (argv[3]) : 48000.0;

    juce::MessageManager::getInstance();   // DirectSound watches for device changes with a window
    std::unique_ptr<juce::AudioIODeviceType> type (juce::AudioIODeviceType::createAudioIODeviceType_DirectSound());
    type->scanForDevices();

    const auto inputs = type->getDeviceNames (true);
    std::printf ("outputs: %s\ninputs: %s\n", type->getDeviceNames (false).joinIntoString (" | ").toRawUTF8(),
                 inputs.joinIntoString (" | ").toRawUTF8());

    // "Monitor of Speakers (…)" is listed as an input too: the microphone is matched by its name.
    juce::String microphone;
    for (auto& name : inputs)
        if (name.startsWith ("Microphone (" + model))
            microphone = name;
    if (microphone.isEmpty())
    {
        std::printf ("no microphone of %s\n", model.toRawUTF8());
        return 2;
    }

    std::unique_ptr<juce::AudioIODevice> device (type->createDevice ({}, microphone));
    const auto error = device != nullptr ? device->open (3, 0, rate, 512) : juce::String ("no device");
    if (error.isNotEmpty())
    {
        std::printf ("cannot open %s: %s\n", microphone.toRawUTF8(), error.toRawUTF8());
        return 1;
    }

    const double longest = seconds + 60.0;
    const auto wanted = (size_t) (rate / 4);
    Recorder recorder ((size_t) ((longest + 1) * rate));
    device->start (&recorder);
    const auto began = juce::Time::getMillisecondCounterHiRes();
    auto elapsed = [&] { return (juce::Time::getMillisecondCounterHiRes() - began) / 1000.0; };
    auto arrived = [&] { return simaudio::longest_counter_run (recorder.frames.data(), recorder.count.load (std::memory_order_acquire), 2, true) >= wanted; };
    while (elapsed() < longest && (elapsed() < seconds || ! arrived()))
        juce::Thread::sleep (100);
    device->stop();
    device->close();

    type.reset();
    juce::MessageManager::deleteInstance();

    const auto captured = recorder.count.load (std::memory_order_acquire);
    const auto run = simaudio::longest_counter_run (recorder.frames.data(), captured, 2, true);
    std::printf ("%s at %.0f Hz: %zu frames captured, longest counter run %zu\n", microphone.toRawUTF8(), rate, captured, run);
    return run >= wanted ? 0 : 1;
}
