// The pad playing through the real player library (ext/mp3player) into a sink of the test's
// own in the private sound server (tools/pulse-fixture.sh): what a user hears after a click
// at each pad volume, "stop_play", and sound files that are not what they claim to be.
#include <gtest/gtest.h>
#include "core/app_state.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "soundpad/enum_panel.h"
#include "soundpad/sound_button.h"
#include "support/sound_pad_test_support.h"
#include "mp3_test_support.h"
#include "simaudio.h"

#include <cmath>
#include <cstdlib>

namespace
{
    constexpr int rate = 44100;
}

class SoundPadPlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! simaudio::sound_server_reachable())
            GTEST_SKIP() << "no sound server (run under tools/pulse-fixture.sh)";
        english_ui = 0;
        endpoints = std::make_unique<simaudio::SimulatedEndpoints> ("SOUNDPAD", rate, 2);
        ASSERT_TRUE (endpoints->active());
        // The player library plays to the default output: this process's is our sink.
        setenv ("PULSE_SINK", endpoints->speakersSinkName().c_str(), 1);
        ASSERT_TRUE (endpoints->startListening());
        ASSERT_TRUE (built_player_library().existsAsFile());
        install_built_player (folder);
    }

    void TearDown() override
    {
        pad.reset();
        endpoints.reset();
        unsetenv ("PULSE_SINK");
    }

    enum_panel& makePad()
    {
        pad = std::make_unique<enum_panel>();
        return *pad;
    }

    juce::File tone (const juce::String& name, double seconds, double hz = 1000.0)
    {
        auto file = folder.sounds().getChildFile (name + ".mp3");
        auto bytes = mp3test::mp3_file (mp3test::tone (rate, 2, seconds, hz, 0.5), rate, 2);
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    void click (const juce::String& name)
    {
        for (auto* b : pad->soundButtons)
            if (b->soundName == name)
            {
                b->nameButton->triggerClick();
                juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }

    // Waits (bounded) until the sink has heard something from `from` on; where it began, or -1.
    long waitForSound (long from = 0, int limitMs = 5000)
    {
        auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMs;
        while (juce::Time::getMillisecondCounter() < end)
        {
            auto heard = endpoints->heard();
            auto at = first_audible (heard, (size_t) from);
            if (at >= 0 && (long) heard.size() / 2 > at + rate / 20)
                return at;
            juce::Thread::sleep (10);
        }
        return -1;
    }

    // What the sink has heard once the sound is over and the queue has played out.
    std::vector<std::int16_t> heardAfter (int ms)
    {
        juce::Thread::sleep (ms);
        return endpoints->heard();
    }

    SoundPadFolder folder;
    std::unique_ptr<simaudio::SimulatedEndpoints> endpoints;
    std::unique_ptr<enum_panel> pad;
};

// Pad volume v: -10000 for 0, else v * 4 - 4000 hundredths of a decibel.
TEST_F (SoundPadPlaybackTest, ClickPlaysAtThePadVolume)
{
    tone ("tone", 0.8);
    auto& p = makePad();
    ASSERT_TRUE (p.soundPlayer.isLoaded());
    const auto fileSamples = mp3test::tone (rate, 2, 0.8, 1000.0, 0.5);
    const auto fileDb = mp3test::level_db (fileSamples.data(), (size_t) (0.8 * rate), 2, 0);

    struct Case { int volume; double db; };
    for (auto c : { Case { 1000, 0.0 }, Case { 300, -28.0 }, Case { 1, -39.96 }, Case { 0, -INFINITY } })
    {
        endpoints->clearHeard();
        p.setVolume (c.volume);
        click ("tone");
        auto heard = heardAfter (1500);

        if (std::isinf (c.db))
        {
            EXPECT_EQ (last_audible (heard, 0), -1) << "volume 0 is silence";
            continue;
        }
        auto begin = first_audible (heard, 0, 0), end = last_audible (heard, 0);
        ASSERT_GE (begin, 0) << "nothing heard at volume " << c.volume;
        ASSERT_GT (end - begin, rate / 2) << c.volume;
        auto middle = (size_t) (begin + (end - begin) / 4), count = (size_t) ((end - begin) / 2);
        auto db = mp3test::level_db (heard.data() + 2 * middle, count, 2, 0) - fileDb;
        std::printf ("[ pad volume %d ] heard %.2f dB (expected %.2f dB)\n", c.volume, db, c.db);
        EXPECT_NEAR (db, c.db, 1.0) << c.volume;
    }
}

TEST_F (SoundPadPlaybackTest, StopPlayIsSilentAtOnce)
{
    tone ("long", 4.0, 440.0);
    auto& p = makePad();
    p.setVolume (1000);
    click ("long");
    ASSERT_GE (waitForSound(), 0);
    juce::Thread::sleep (200);

    auto heardAtStop = (long) endpoints->heard().size() / 2;
    post_my_message (p, my_message_commands::stopPlay);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    auto heard = heardAfter (1500);

    // What the sink still heard after the command: the stop plus the monitor's own delay,
    // which a busy sound server stretches. More than 3 s of the sound were left, so a stop
    // that lets the sound play on, or waits for the queue to play out, is far past the bound.
    auto afterStopMs = (last_audible (heard) - heardAtStop) * 1000.0 / rate;
    std::printf ("[ stop_play ] sound heard until %.1f ms after the command\n", afterStopMs);
    EXPECT_LT (afterStopMs, 1000.0);
    EXPECT_LT (last_audible (heard), (long) heard.size() / 2 - rate / 4) << "silent afterwards";
}

// Files that are not playable MP3 sounds: silent, harmless, and the next good sound plays.
TEST_F (SoundPadPlaybackTest, BadFilesAreSilentAndHarmless)
{
    auto good = tone ("good", 0.5);
    juce::MemoryBlock mp3;
    good.loadFileAsData (mp3);

    folder.addSound ("empty.mp3", {});
    auto truncated = folder.sounds().getChildFile ("truncated.mp3");
    truncated.replaceWithData (mp3.getData(), 300);
    auto wav = mp3test::wav_file (mp3test::tone (rate, 2, 0.5, 440.0, 0.5), rate, 2);
    folder.sounds().getChildFile ("wave.mp3").replaceWithData (wav.data(), wav.size());
    std::vector<juce::uint8> noise (20000);
    juce::Random random (42);
    for (auto& byte : noise)
        byte = (juce::uint8) random.nextInt (256);
    folder.sounds().getChildFile ("noise.mp3").replaceWithData (noise.data(), noise.size());

    auto& p = makePad();
    p.setVolume (1000);
    for (auto* name : { "empty", "truncated", "wave", "noise", "missing" })
    {
        auto from = (long) endpoints->heard().size() / 2;
        p.playSound (name);
        auto heard = heardAfter (400);
        auto sound = first_audible (heard, (size_t) from);
        // A cut file may play what it holds (here less than one frame); nothing longer.
        EXPECT_TRUE (sound < 0 || last_audible (heard) - sound < rate / 20) << name;
    }

    auto from = (long) endpoints->heard().size() / 2;
    click ("good");
    EXPECT_GE (waitForSound (from), 0) << "a good sound plays after the bad ones";
}
