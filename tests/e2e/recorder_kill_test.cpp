// The real deskpanel recording from the simulated microphone when it is killed: the WAV take
// it leaves behind still reads up to its last second.
#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include "support/panel_process.h"

#if ! JUCE_WINDOWS   // devicesim talks to the panel over a local socket (not on the Windows build)
#include <unistd.h>

namespace
{
    // The record button of the record page, in window coordinates: the page area starts at
    // (186, 328) of the main page, the button at (80, 180) of the page, below a 34-pixel title bar.
    constexpr int titleBar = 34;
    const juce::Point<int> recordButton { 186 + 80 + 41, titleBar + 328 + 180 + 13 };

    double readable_seconds (const juce::File& wav)
    {
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (wav.createInputStream().release(), true));
        return reader != nullptr && reader->sampleRate > 0 ? (double) reader->lengthInSamples / reader->sampleRate : 0.0;
    }
}

TEST (RecorderEndToEnd, KillingThePanelWhileRecordingLeavesAReadableTake)
{
    ProgramCopy program ({ "deskpanel", "libtarvolink.so" });
    // The record page is the one shown at start.
    program.root.getChildFile ("setting/set.ini").replaceWithText ("[pset]\r\nlanguage=0\r\n[sset]\r\nmode=1\r\n");
    const auto socket = program.root.getChildFile ("sim.sock").getFullPathName();
    const juce::String model ("KIL" + juce::String (getpid()));

    juce::StringPairArray env;
    env.set ("DESKPANEL_SIM_SOCKET", socket);
    env.set ("DESKPANEL_SIM_AUTOCONNECT", "0");
    env.set ("HOME", program.home().getFullPathName());

    PanelProcess panel;
    ASSERT_TRUE (panel.start ({}, env, program.executable()));
    ASSERT_TRUE (wait_for_visible_window ("tarvoPanel", true));
    const auto window = visible_windows_named ("tarvoPanel")[0];

    // A microphone of a model no other test uses, sending the counter signal.
    ASSERT_EQ (run_devicesim (socket, "signal counter"), 0);
    ASSERT_EQ (run_devicesim (socket, "connect " + model), 0);
    ASSERT_EQ (run_devicesim (socket, "wait"), 0);
    ASSERT_TRUE (panel.waitFor ("handleMessage[3]", 1)) << panel.output;

    const auto wav = program.root.getChildFile ("wav");
    auto take = [&]
    { return wav.findChildFiles (juce::File::findFiles, false, "data*.wav").getFirst(); };
    for (int attempt = 0; attempt < 20 && take() == juce::File(); ++attempt)
    {
        click_in_window (window, recordButton.x, recordButton.y);
        for (int i = 0; i < 20 && take() == juce::File(); ++i)
            juce::Thread::sleep (100);
    }
    ASSERT_NE (take(), juce::File()) << "the record button started no take";

    // Three seconds of 16-bit stereo at 48 kHz on disk, then the process is killed outright.
    const auto end = juce::Time::getMillisecondCounter() + 20000;
    while (take().getSize() < 3 * 48000 * 4 && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (50);
    ASSERT_GE (take().getSize(), 3 * 48000 * 4);
    panel.stop();   // SIGKILL: no shutdown code runs
    EXPECT_FALSE (panel.isRunning());

    EXPECT_GE (readable_seconds (take()), 2.0) << take().getFullPathName();
}
#endif
