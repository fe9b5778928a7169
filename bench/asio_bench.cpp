// The software audio path's round trip on our ASIO driver at 256 frames (not a test):
//  1. the delay from the driver's input to its output through the default effect document,
//     in blocks beyond the driver's own (its input and output latencies);
//  2. the driver thread's processor time as a share of one core, with the default document
//     and with the device running no callback at all (the driver alone).
#include "support/program_folder.h"
#include "support/soft_audio_test_support.h"
#include "effects/FilterGraph.h"
#include "effects/InternalPluginFormat.h"
#include "effects/soft_audio_device.h"
#include "platform/machine.h"
#include "platform/paths.h"
#include "tarvo_asio.h"
#include <juce_audio_utils/juce_audio_utils.h>
#include <cmath>
#include <cstdio>

namespace
{
    constexpr int blockFrames = 256;

    juce::File builtProgramFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getSiblingFile ("program");
    }

    void pump (int ms)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    // The driver thread's share of one core over `seconds` of running.
    double cpu_share (DriverControls& driver, double seconds)
    {
        const auto cpu0 = driver.threadCpuNs();
        const auto t0 = juce::Time::getHighResolutionTicks();
        pump ((int) (seconds * 1000));
        const auto cpu1 = driver.threadCpuNs();
        const auto wall = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - t0);
        return 100.0 * (double) (cpu1 - cpu0) * 1.0e-9 / wall;
    }

    // The output's delay behind the input in frames: the lag at which the output matches the
    // input best (the ramp is distinct frame by frame); -1 when nothing matches.
    int delay_frames (const std::vector<float>& in, const std::vector<float>& out, int maxLag)
    {
        int best = -1;
        double bestError = 1.0e-3;
        const int frames = (int) in.size() / 2;
        for (int lag = 0; lag <= maxLag; ++lag)
        {
            double error = 0;
            int n = 0;
            for (int i = maxLag; i < frames; ++i, ++n)
                error += std::abs (out[(size_t) i * 2] - in[(size_t) (i - lag) * 2]);
            error /= juce::jmax (1, n);
            if (error < bestError)
            {
                bestError = error;
                best = lag;
            }
        }
        return best;
    }
}

int main()
{
    juce::ScopedJuceInitialiser_GUI gui;
    ScopedMachine machine;
    platform::set_program_folder_for_testing (builtProgramFolder());
    const auto driverFile = builtProgramFolder().getChildFile ("drv").getChildFile ("tarvoAudioAsio64.dll");
    if (platform::run_system_tool ("regsvr32.exe", "/s " + driverFile.getFullPathName().quoted()) != 0)
    {
        std::fprintf (stderr, "the driver could not be registered\n");
        return 1;
    }
    DriverControls driver (driverFile);
    driver.setSignal ("ramp");

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VSTPluginFormat());
    formats.addFormat (new InternalPluginFormat());
    FilterGraph graph (formats);
    SoftAudioDeviceManager manager;
    juce::AudioProcessorPlayer player;

    // The driver alone first: the device open with no callback.
    auto error = open_software_audio_device (manager, 256, 256, TARVO_ASIO_NAME);
    if (error.isNotEmpty())
    {
        std::fprintf (stderr, "the driver did not open: %s\n", error.toRawUTF8());
        return 1;
    }
    auto* device = manager.getCurrentAudioDevice();
    pump (500);
    const double bare = cpu_share (driver, 5.0);

    player.setProcessor (&graph.getGraph());
    manager.addAudioCallback (&player);
    if (! graph.loadFrom (platform::program_file ("\\effect\\default.filtergraph"), false).wasOk())
    {
        std::fprintf (stderr, "the default effect did not load\n");
        return 1;
    }
    pump (1000);
    const double withGraph = cpu_share (driver, 10.0);

    std::vector<float> in, out;
    if (! driver.captureFrames (48000, in, out))
    {
        std::fprintf (stderr, "no capture\n");
        return 1;
    }
    const int delay = delay_frames (in, out, 8 * blockFrames);
    const auto late = driver.lateBlocks();

    std::printf ("ASIO round trip at %d frames, %.0f Hz, default effect document (input -> DP Gain -> output)\n",
                 device->getCurrentBufferSizeSamples(), device->getCurrentSampleRate());
    std::printf ("  driver's own latency        in %d + out %d frames (%.1f + %.1f blocks)\n",
                 device->getInputLatencyInSamples(), device->getOutputLatencyInSamples(),
                 device->getInputLatencyInSamples() / (double) blockFrames, device->getOutputLatencyInSamples() / (double) blockFrames);
    if (delay < 0)
        std::printf ("  added by the graph          output does not follow the input\n");
    else
        std::printf ("  added by the graph          %d frames = %.2f blocks (goal 0)\n", delay, delay / (double) blockFrames);
    std::printf ("  driver thread CPU           %.3f %% of a core with the document, %.3f %% driver alone (goal <= 1 %%)\n",
                 withGraph, bare);
    std::printf ("  late blocks                 %lld of %lld\n", (long long) late, (long long) driver.blocks());

    manager.removeAudioCallback (&player);
    manager.closeAudioDevice();
    player.setProcessor (nullptr);
    return 0;
}
