// The real deskpanel with its demo sounds and the real player library, used from outside as a
// user would: the window widened with the title bar's effects button, a sound button clicked,
// and what a sink of the test's own in the private sound server heard.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "support/panel_process.h"
#include "simaudio.h"

#if ! JUCE_WINDOWS
namespace
{
    constexpr int rate = 48000;

    // Where things are in the main window (its own title bar is 34 pixels high): the effects
    // button of the title bar, and the first sound button's name in the sound-effect panel.
    const juce::Point<int> effectsButton { 850, 17 };
    const juce::Point<int> firstSound { 1008 + 12 + 15 + 35, 34 + 148 + 20 + 17 };

    juce::Rectangle<int> geometry (const juce::String& window)
    {
        juce::ChildProcess tool;
        if (! tool.start (juce::StringArray { "xdotool", "getwindowgeometry", "--shell", window }))
            return {};
        juce::StringPairArray values;
        for (auto& line : juce::StringArray::fromLines (tool.readAllProcessOutput()))
            values.set (line.upToFirstOccurrenceOf ("=", false, false), line.fromFirstOccurrenceOf ("=", false, false));
        return { values["X"].getIntValue(), values["Y"].getIntValue(), values["WIDTH"].getIntValue(), values["HEIGHT"].getIntValue() };
    }

    bool wait_until (std::function<bool()> condition, int timeoutMs)
    {
        auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::Thread::sleep (50);
        }
        return true;
    }

    int peak (const std::vector<std::int16_t>& samples, size_t from = 0)
    {
        int p = 0;
        for (size_t i = from; i < samples.size(); ++i)
            p = std::max (p, std::abs ((int) samples[i]));
        return p;
    }
}

class SoundPadEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! simaudio::sound_server_reachable())
            GTEST_SKIP() << "no sound server (run under tools/pulse-fixture.sh)";
        endpoints = std::make_unique<simaudio::SimulatedEndpoints> ("PADE2E", rate, 2);
        ASSERT_TRUE (endpoints->active());
        ASSERT_TRUE (endpoints->startListening());
    }

    // Starts the panel from a copy of the program folder, with these [sset] settings, playing
    // to our sink; returns its window, widened.
    juce::String start (const juce::String& soundSettings)
    {
        program.root.getChildFile ("setting/set.ini").replaceWithText ("[pset]\r\nlanguage=0\r\n[sset]\r\n" + soundSettings);
        juce::StringPairArray env;
        env.set ("DESKPANEL_SIM_AUTOCONNECT", "0");
        env.set ("DESKPANEL_SIM_SOCKET", program.root.getChildFile ("sim.sock").getFullPathName());
        env.set ("LANG", "en_US.UTF-8");
        env.set ("LC_ALL", "en_US.UTF-8");
        env.set ("HOME", program.home().getFullPathName());
        env.set ("PULSE_SINK", juce::String (endpoints->speakersSinkName()));
        if (! panel.start ({}, env, program.executable()) || ! wait_for_visible_window ("tarvoPanel", true, 30000))
            return {};
        auto window = visible_windows_named ("tarvoPanel")[0];

        // The effects button widens the window to show the sound-effect panel.
        bool wide = wait_until ([&]
        {
            if (geometry (window).getWidth() == 1390)
                return true;
            click_in_window (window, effectsButton.x, effectsButton.y);
            return wait_until ([&] { return geometry (window).getWidth() == 1390; }, 2000);
        }, 20000);
        return wide ? window : juce::String();
    }

    ProgramCopy program { "deskpanel", "libtarvolink.so", "liblibmp3.so", "icon.png", "current_version.txt", "ui", "sound" };
    PanelProcess panel;
    std::unique_ptr<simaudio::SimulatedEndpoints> endpoints;
};

TEST_F (SoundPadEndToEnd, DemoSoundPlaysFromItsButton)
{
    // The demo sounds were made at build time.
    ASSERT_EQ (program.root.getChildFile ("sound/kten").getNumberOfChildFiles (juce::File::findFiles, "*.mp3"), 5);

    auto window = start ("texiaoVol=1000\r\n");
    ASSERT_TRUE (window.isNotEmpty());
    juce::Thread::sleep (500);
    const auto before = endpoints->heard().size();
    EXPECT_LT (peak (endpoints->heard()), 64) << "nothing plays before a click";

    click_in_window (window, firstSound.x, firstSound.y);
    EXPECT_TRUE (wait_until ([&] { return peak (endpoints->heard(), before) > 4000; }, 10000))
        << "the demo sound did not reach the sink";
}
#endif
