// Benchmark (built with DESKPANEL_BENCHMARKS, run by tools/bench/hotkeys.sh on an X server of
// its own): a hot key pressed through the X server (XTEST) to its first non-silent sample at
// a sink of our own, p50/p95 over 50 presses, split into the hook's delivery (key sent ->
// hook procedure called), the pad's playSound (the procedure's own time) and the output's
// start (procedure returned -> first sample at the sink, on the sink's timeline).
#include "core/app_state.h"
#include "core/process_globals.h"
#include "platform/keyboard_hook.h"
#include "soundpad/enum_panel.h"
#include "soundpad/hot_key_hook.h"
#include "support/sound_pad_test_support.h"
#include "bench_figures.h"
#include "mp3_test_support.h"
#include "simaudio.h"

#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <chrono>

namespace
{
    using bench::Clock;
    using bench::ms;
    using bench::percentile;
    constexpr int rate = 44100;

    // The pad's own hook procedure, timed. The pad installed the ordinary hook too; it finds
    // no pad (activeSoundPad is set only around this call), so each key plays once.
    enum_panel* timedPad = nullptr;
    Clock::time_point procedureCalled, procedureReturned;

    platform::HookResult PLATFORM_HOOK_CALL timedProc (int nCode, platform::HookWParam wParam, platform::HookLParam lParam)
    {
        if (wParam == platform::wmKeyDown && platform::hooked_virtual_key (lParam) == 'A')
            procedureCalled = Clock::now();
        activeSoundPad = timedPad;
        auto result = hotKeyHookProc (nCode, wParam, lParam);
        activeSoundPad = nullptr;
        if (wParam == platform::wmKeyDown && platform::hooked_virtual_key (lParam) == 'A')
            procedureReturned = Clock::now();
        return result;
    }

}

TEST (HotKeyBenchmark, KeyToFirstSampleAtTheSink)
{
    if (! simaudio::sound_server_reachable())
        GTEST_SKIP() << "no sound server (run under tools/pulse-fixture.sh)";
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        GTEST_SKIP() << "no X server";

    SoundPadFolder folder;
    simaudio::SimulatedEndpoints endpoints ("KEYBENCH", rate, 2);
    ASSERT_TRUE (endpoints.active());
    setenv ("PULSE_SINK", endpoints.speakersSinkName().c_str(), 1);
    ASSERT_TRUE (endpoints.startListening());
    install_built_player (folder);
    auto bytes = mp3test::mp3_file (mp3test::tone (rate, 2, 0.3, 1000.0, 0.5), rate, 2);
    folder.sounds().getChildFile ("beep.mp3").replaceWithData (bytes.data(), bytes.size());

    enum_panel pad;
    ASSERT_TRUE (pad.soundPlayer.isLoaded());
    pad.setVolume (1000);
    pad.hotKeys.set (0x410000, "beep");   // A, no modifier
    timedPad = &pad;
    activeSoundPad = nullptr;
    ASSERT_NE (platform::install_keyboard_hook (timedProc), nullptr);

    const auto keyA = XKeysymToKeycode (display, XK_a);
    std::vector<double> delivery, inProcedure, outputStart, total;
    for (int i = 0; i < 51; ++i)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);   // the previous sound is over
        procedureCalled = procedureReturned = {};
        const auto heardAtPress = endpoints.heard().size() / 2;
        const auto pressed = Clock::now();
        // (A round trip: the server takes the fake key in before the time runs on.)
        XTestFakeKeyEvent (display, keyA, True, CurrentTime);
        XSync (display, False);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
        XTestFakeKeyEvent (display, keyA, False, CurrentTime);
        XSync (display, False);

        long at = -1;
        for (int wait = 0; wait < 400 && at < 0; ++wait)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
            if (procedureReturned != Clock::time_point())
                at = first_audible (endpoints.heard(), heardAtPress, 64);
        }
        // The first press opens the output, which is not what is measured.
        if (i == 0 || at < 0 || procedureCalled == Clock::time_point())
            continue;
        const double toSound = (double) (at - (long) heardAtPress) * 1000.0 / rate;
        total.push_back (toSound);
        delivery.push_back (ms (procedureCalled - pressed));
        inProcedure.push_back (ms (procedureReturned - procedureCalled));
        outputStart.push_back (toSound - ms (procedureReturned - pressed));
    }
    ASSERT_GE (total.size(), 40u);
    std::fprintf (stderr, "hot key -> first sample at the sink over %d presses: p50 %.1f ms, p95 %.1f ms (goal p95 <= 30 ms)\n"
                          "  hook delivery p50 %.2f / p95 %.2f ms; playSound p50 %.2f / p95 %.2f ms; output start p50 %.1f / p95 %.1f ms\n",
                  (int) total.size(), percentile (total, 50), percentile (total, 95),
                  percentile (delivery, 50), percentile (delivery, 95), percentile (inProcedure, 50), percentile (inProcedure, 95),
                  percentile (outputStart, 50), percentile (outputStart, 95));
    XCloseDisplay (display);
}
