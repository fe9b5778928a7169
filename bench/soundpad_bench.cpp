// Benchmark (built with DESKPANEL_BENCHMARKS, run by tools/bench/soundpad.sh):
//  - a click on a sound button to its first sample at the sink, through the real player
//    library into a sink of our own (the sink's timeline: what a listener hears), p50/p95,
//    with the part spent in the pad's calls to the library;
//  - reloadSounds over 1,000 files beside the folder listing alone and 100 files.
#include "core/app_state.h"
#include "core/process_globals.h"
#include "soundpad/enum_panel.h"
#include "soundpad/sound_button.h"
#include "soundpad/sound_files.h"
#include "support/sound_pad_test_support.h"
#include "bench_figures.h"
#include "mp3_test_support.h"
#include "simaudio.h"

#include <gtest/gtest.h>
#include <chrono>

namespace
{
    using bench::Clock;
    using bench::ms;
    using bench::percentile;
    constexpr int rate = 44100;
}

TEST (SoundPadBenchmark, ClickToFirstSampleAtTheSink)
{
    if (! simaudio::sound_server_reachable())
        GTEST_SKIP() << "no sound server (run under tools/pulse-fixture.sh)";
    SoundPadFolder folder;
    simaudio::SimulatedEndpoints endpoints ("PADBENCH", rate, 2);
    ASSERT_TRUE (endpoints.active());
    setenv ("PULSE_SINK", endpoints.speakersSinkName().c_str(), 1);
    ASSERT_TRUE (endpoints.startListening());
    install_built_player (folder);

    auto bytes = mp3test::mp3_file (mp3test::tone (rate, 2, 0.4, 1000.0, 0.5), rate, 2);
    folder.sounds().getChildFile ("beep.mp3").replaceWithData (bytes.data(), bytes.size());
    enum_panel pad;
    ASSERT_TRUE (pad.soundPlayer.isLoaded());
    pad.setVolume (1000);
    auto& button = *pad.soundButtons[0];

    std::vector<double> toSound, inCalls;
    for (int i = 0; i < 41; ++i)
    {
        juce::Thread::sleep (600);   // the previous sound is over and its silence written
        const auto heardAtClick = endpoints.heard().size() / 2;
        const auto clicked = Clock::now();
        button.nameButton->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);   // the click, then the posted "play"
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        const auto called = Clock::now();

        long at = -1;
        for (int wait = 0; wait < 300 && at < 0; ++wait)
        {
            juce::Thread::sleep (5);
            at = first_audible (endpoints.heard(), heardAtClick, 64);
        }
        // The first click opens the output, which is not what is measured.
        if (i == 0 || at < 0)
            continue;
        // The sink's timeline runs in real time from the click on.
        toSound.push_back ((double) (at - (long) heardAtClick) * 1000.0 / rate);
        inCalls.push_back (ms (called - clicked));
    }
    ASSERT_GE (toSound.size(), 30u);
    std::fprintf (stderr, "click -> first sample at the sink over %d clicks: p50 %.1f ms, p95 %.1f ms (goal p95 <= 30 ms); "
                          "click handled and the library called: p50 %.2f ms, p95 %.2f ms\n",
                  (int) toSound.size(), percentile (toSound, 50), percentile (toSound, 95),
                  percentile (inCalls, 50), percentile (inCalls, 95));
}

TEST (SoundPadBenchmark, ReloadOfAThousandSounds)
{
    SoundPadFolder folder;
    auto sounds = folder.sounds();
    enum_panel pad;

    auto timeReloads = [&] (int files)
    {
        sounds.deleteRecursively();
        sounds.createDirectory();
        for (int i = 0; i < files; ++i)
            sounds.getChildFile ("sound " + juce::String (i).paddedLeft ('0', 4) + ".mp3").create();

        std::vector<double> scan, reload;
        for (int run = 0; run < 15; ++run)
        {
            auto t0 = Clock::now();
            auto found = sound_files::scan (sounds);
            auto t1 = Clock::now();
            pad.reloadSounds();
            auto t2 = Clock::now();
            EXPECT_EQ (found.size(), files);
            EXPECT_EQ (pad.soundButtons.size(), files);
            scan.push_back (ms (t1 - t0));
            reload.push_back (ms (t2 - t1));
        }
        std::fprintf (stderr, "%d files: folder listing p50 %.2f ms; reloadSounds p50 %.1f ms, p95 %.1f ms\n",
                      files, percentile (scan, 50), percentile (reload, 50), percentile (reload, 95));
        return percentile (reload, 50);
    };

    auto hundred = timeReloads (100);
    auto thousand = timeReloads (1000);
    std::fprintf (stderr, "reloadSounds: 1,000 files take %.1f times as long as 100 (goal: 1,000 files <= 200 ms)\n",
                  thousand / hundred);
}
