// The real deskpanel with its demo sounds and the real player library, used from outside as a
// user would: the window widened with the title bar's effects button, a sound button clicked,
// and what a sink of the test's own in the private sound server heard.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "support/panel_process.h"
#include "support/x_input.h"
#include "simaudio.h"
#include "mp3_test_support.h"
#include "platform/linux/x_keyboard.h"
#include "soundpad/hot_key_file.h"
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#undef KeyPress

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

//============================================================================== the global hot keys

namespace
{
    // Another program's window that holds the keyboard focus while the keys are pressed: xev,
    // which writes down every key that reaches it.
    class HelperWindow
    {
    public:
        HelperWindow()
        {
            xev.start ({ "-name", "deskpanel-helper", "-geometry", "300x120+300+700", "-event", "keyboard" }, {},
                       juce::File ("/usr/bin/xev"));
            wait_for_visible_window ("deskpanel-helper", true, 10000);
        }

        // Gives it the X input focus, as a click on it would.
        void focus()
        {
            auto ids = visible_windows_named ("deskpanel-helper");
            if (! ids.isEmpty())
                xdotool ({ "windowfocus", "--sync", ids[0] });
        }

        // Whether a press of the key with this X symbol ("0x61, a") has reached it.
        bool received (const juce::String& keysym)
        {
            xev.waitFor ("(keysym " + keysym + ")", 1, 3000);
            return xev.count ("(keysym " + keysym + ")") > 0;
        }

        PanelProcess xev;
    };

    // A sound whose every start is a short loud burst (then a long quiet tone), so each
    // (re)start shows in what the sink heard.
    juce::MemoryBlock burst_sound()
    {
        auto loud = mp3test::tone (rate, 2, 0.03, 1000.0, 0.9);
        auto quiet = mp3test::tone (rate, 2, 2.0, 440.0, 0.03);
        loud.insert (loud.end(), quiet.begin(), quiet.end());
        auto bytes = mp3test::mp3_file (loud, rate, 2);
        return { bytes.data(), bytes.size() };
    }

    // How many loud bursts (samples above half scale, apart by 15 ms of quieter sound) were
    // heard from frame `from` on.
    int bursts (const std::vector<std::int16_t>& s, size_t from)
    {
        int count = 0;
        long lastLoud = -100000;
        for (size_t f = from; f < s.size() / 2; ++f)
            if (std::abs (s[2 * f]) > 16000)
            {
                if ((long) f - lastLoud > rate * 15 / 1000)
                    ++count;
                lastLoud = (long) f;
            }
        return count;
    }

    Display* xdisplay()
    {
        static Display* d = XOpenDisplay (nullptr);
        return d;
    }

    bool numlock_on()
    {
        XkbStateRec state {};
        XkbGetState (xdisplay(), XkbUseCoreKbd, &state);
        return (state.locked_mods & platform::x11::KeyboardMapping (xdisplay()).numLock()) != 0;
    }
}

class HotKeysEndToEnd : public SoundPadEndToEnd
{
protected:
    void SetUp() override
    {
        SoundPadEndToEnd::SetUp();
        if (IsSkipped())
            return;
        auto sound = burst_sound();
        program.root.getChildFile ("sound/kten").deleteRecursively();
        program.root.getChildFile ("sound/kten").createDirectory();
        program.root.getChildFile ("sound/kten/burst.mp3").replaceWithData (sound.getData(), sound.getSize());

        HotKeyMap keys;
        keys.set (0x410002, "burst");     // Ctrl+A
        keys.set (0x510001, "burst");     // Alt+Q: reported as a system key, never plays
        keys.set (0x790000, "burst");     // F10: likewise
        keys.set (0x610000, "burst");     // keypad 1
        keys.set (0x420002, "gone");      // Ctrl+B: a sound that is not there
        hot_key_file::save (program.root.getChildFile ("setting/hotkey_en.xml"), keys);
        // Auto-repeat after 300 ms, 5 times a second: a held key restarts the sound each time.
        XkbSetAutoRepeatRate (xdisplay(), XkbUseCoreKbd, 300, 200);
        XSync (xdisplay(), False);
    }

    // Presses the keys (xdotool's names) into the helper window (or, with intoHelper false,
    // into whatever window has the focus); the bursts the sink heard within the next second.
    int press (const juce::String& keys, bool intoHelper = true, int listenMs = 1200)
    {
        if (intoHelper)
            helper->focus();
        const auto from = endpoints->heard().size() / 2;
        juce::StringArray arguments { "key", "--delay", "30" };
        arguments.addTokens (keys, " ", {});
        xdotool (arguments);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (listenMs);
        return bursts (endpoints->heard(), from);
    }

    std::unique_ptr<HelperWindow> helper;
    juce::String window;
};

TEST_F (HotKeysEndToEnd, BoundKeysPlayFromAnyProgram)
{
    window = start ("texiaoVol=1000\r\ntexiaofast=1\r\n");
    ASSERT_TRUE (window.isNotEmpty());
    helper = std::make_unique<HelperWindow>();

    EXPECT_EQ (press ("ctrl+a"), 1) << "Ctrl+A plays its sound once";
    EXPECT_TRUE (helper->received ("0x61, a")) << "the key reached the focused program:\n" << helper->xev.output;

    EXPECT_EQ (press ("alt+q"), 0) << "Alt without Ctrl is a system key: never plays";
    EXPECT_EQ (press ("F10"), 0) << "F10 is a system key: never plays";
    EXPECT_EQ (press ("ctrl+b"), 0) << "a key of a sound that is gone plays nothing";
    EXPECT_EQ (press ("ctrl+y z"), 0) << "unbound keys play nothing";
    EXPECT_TRUE (panel.isRunning());

    // Keypad 1 with NumLock on plays; with NumLock off the key is End.
    if (numlock_on())
        xdotool ({ "key", "Num_Lock" });
    ASSERT_FALSE (numlock_on());
    EXPECT_EQ (press ("KP_End"), 0) << "NumLock off: End";
    xdotool ({ "key", "Num_Lock" });
    ASSERT_TRUE (numlock_on());
    EXPECT_EQ (press ("KP_1"), 1) << "NumLock on: keypad 1";

    // A held key restarts the sound at every automatic repeat.
    helper->focus();
    const auto from = endpoints->heard().size() / 2;
    xdotool ({ "keydown", "ctrl+a" });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);
    xdotool ({ "keyup", "ctrl+a" });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    EXPECT_GE (bursts (endpoints->heard(), from), 4) << "the first press and at least three repeats";
}

TEST_F (HotKeysEndToEnd, SwitchedOffNothingPlays)
{
    window = start ("texiaoVol=1000\r\ntexiaofast=0\r\n");
    ASSERT_TRUE (window.isNotEmpty());
    helper = std::make_unique<HelperWindow>();
    EXPECT_EQ (press ("ctrl+a"), 0);

    // Switched on in the panel: the key plays.
    click_in_window (window, 1008 + 90 + 22, 34 + 22 + 14);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    EXPECT_EQ (press ("ctrl+a"), 1);
}

TEST_F (HotKeysEndToEnd, PlaysWhileHiddenAndWhileMenusAndTheDialogAreOpen)
{
    window = start ("texiaoVol=1000\r\ntexiaofast=1\r\n");
    ASSERT_TRUE (window.isNotEmpty());
    helper = std::make_unique<HelperWindow>();

    // The key menu of the first sound (its arrow, below the cross).
    click_in_window (window, 1008 + 12 + 15 + 71 + 10, 34 + 148 + 20 + 17 + 8);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    EXPECT_EQ (press ("ctrl+a", false), 1) << "while the key menu is open";

    // "Custom..." (its last item) opens the hot-key dialog.
    auto menus = visible_windows_named ("menu");
    ASSERT_EQ (menus.size(), 1) << "no key menu on the screen";
    auto menu = geometry (menus[0]);
    xdotool ({ "mousemove", juce::String (menu.getCentreX()), juce::String (menu.getBottom() - menu.getHeight() / 22) });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
    xdotool ({ "click", "1" });
    ASSERT_TRUE (wait_for_visible_window (juce::String::fromUTF8 ("设置快捷键"), true, 10000));
    EXPECT_EQ (press ("ctrl+a", false), 1) << "while the hot-key dialog is open";

    auto dialog = geometry (visible_windows_named (juce::String::fromUTF8 ("设置快捷键"))[0]);
    xdotool ({ "mousemove", juce::String (dialog.getRight() - 17), juce::String (dialog.getY() + 14) });
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    xdotool ({ "click", "1" });
    ASSERT_TRUE (wait_for_visible_window (juce::String::fromUTF8 ("设置快捷键"), false, 10000));

    // Closed to the notification area: the window hides, the keys still play.
    click_in_window (window, 1390 - 23, 17);
    ASSERT_TRUE (wait_for_visible_window ("tarvoPanel", false, 10000));
    EXPECT_EQ (press ("ctrl+a"), 1) << "while the panel is hidden";
}
#endif
