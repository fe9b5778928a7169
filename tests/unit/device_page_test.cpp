// The device page on the real simulated device: every event to its effect, the mode
// buttons, the edit-compare-send rule, the exit sends and the notices.
#include "support/device_test_support.h"
#include "core/app_state.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "device/device_link.h"
#include "device/hard_panel.h"
#include "platform/system.h"

namespace
{
    juce::StringArray list (std::initializer_list<const char*> items)
    {
        juce::StringArray a;
        for (auto* i : items)
            a.add (i);
        return a;
    }
}

TEST_F (DevicePageTest, EachEventToItsEffect)
{
    struct Case
    {
        const char* name;
        std::function<void (SimulatedDeviceLibrary&)> trigger;
        juce::StringArray log;          // calls and messages the main page receives
        juce::Array<int> windowCommands;
        int linkState;
    };
    const Case cases[] = {
        { "1 removed",         [] (auto& s) { s.remove(); },               list ({ "disconnected" }), { 0 }, 0 },
        { "2 connected",       [] (auto& s) { s.event (2); },              list ({ "connected" }), {}, 2 },
        { "3 parameters",      [] (auto& s) { s.setParameter (3, 2); },    list ({ "hard_have_new_para" }), {}, 2 },
        { "4 battery",         [] (auto& s) { s.setBattery (160); },       list ({ "hard_have_battery_para 1" }), {}, 2 },
        { "5 update",          [] (auto& s) { s.command ("update 3 V2.1 20240618 notes"); }, {}, {}, 2 },
        { "6 update+params",   [] (auto& s) { s.command ("update-params 4 V2.2 x y"); },    {}, { 1 }, 2 },
        { "7 connecting",      [] (auto& s) { s.event (7); },              {}, {}, 2 },
        { "15 paired info",    [] (auto& s) { s.event (15); },             list ({ "hard_have_new_connect" }), {}, 2 },
        { "16 paired offline", [] (auto& s) { s.command ("paired off"); }, list ({ "hard_have_new_connect" }), {}, 1 },
        { "other code",        [] (auto& s) { s.event (42); },             {}, {}, 2 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        buildPage();
        connect ("ZR7");
        takeLog();
        window->commands.clear();

        c.trigger (*sim);
        settle();

        EXPECT_EQ (takeLog().joinIntoString (","), c.log.joinIntoString (","));
        EXPECT_EQ (window->commands, c.windowCommands);
        EXPECT_EQ (device().link_state, c.linkState);
        destroyPage();
        sim->reset();
    }
}

TEST_F (DevicePageTest, EventsFillTheRecordsAndTheModelName)
{
    buildPage();
    sim->command ("info device 1 KT4X");   // the next connection reports its own records
    connect ("KT4X");
    EXPECT_EQ (get_device_name(), "KT4X");
    EXPECT_TRUE (device().deviceInfo.isPresent());
    EXPECT_EQ (device().deviceInfo.fieldText (2), "V1.2.0");
    EXPECT_EQ (device().connectedInfo.modelName(), "KT4X-TX");
    EXPECT_EQ (std::vector<juce::uint8> (device().parameterBlock.data(), device().parameterBlock.data() + 27), sim->deviceBlock());

    sim->command ("update-params 7 V3.0 2024-07-01 new firmware");
    settle();
    EXPECT_EQ (device().updateInfo.version, 7);
    EXPECT_STREQ (device().updateInfo.text1, "V3.0");
    EXPECT_STREQ (device().updateInfo.notes, "new firmware");

    // Removal forgets everything, the fresh-block bytes 17, 18 and 24 included.
    sim->remove();
    settle();
    EXPECT_EQ (get_device_name(), "KT");
    EXPECT_FALSE (device().deviceInfo.isPresent());
    EXPECT_FALSE (device().connectedInfo.isPresent());
    EXPECT_EQ (device().parameterBlock, DeviceParameterBlock::zeroed());
    EXPECT_EQ (device().updateInfo.text1[0], 0);
}

TEST_F (DevicePageTest, ConnectionSequences)
{
    buildPage();

    // 7, 2, 3: connected once, on event 2.
    for (int code : { 7, 2, 3 })
        sim->event (code);
    settle();
    EXPECT_EQ (takeLog(), list ({ "connecting", "connected", "hard_have_new_para" }));

    // 7 then 3: event 3 completes the connection after the refresh message.
    sim->remove();
    settle();
    takeLog();
    sim->event (7);
    sim->event (3);
    settle();
    EXPECT_EQ (takeLog(), list ({ "connecting", "connected", "hard_have_new_para" }));   // the refresh message is handled later
    EXPECT_EQ (device().link_state, 2);

    // The paired unit goes offline (link back to connecting); the next event 3 reconnects.
    sim->command ("paired off");
    settle();
    EXPECT_EQ (device().link_state, 1);
    takeLog();
    sim->event (3);
    settle();
    EXPECT_EQ (takeLog(), list ({ "connected", "hard_have_new_para" }));

    // A second event 7 while connected changes nothing.
    sim->event (7);
    settle();
    EXPECT_TRUE (takeLog().isEmpty());
}

TEST_F (DevicePageTest, SignedEventCodes)
{
    buildPage();
    CapturedStdout out;
    sim->event (16);
    sim->event (0xF0);
    sim->event (-128);
    post_my_message (device(), "HID_callback", "2");   // a command differing only in case does nothing
    settle();
    EXPECT_EQ (out.text(), "handleMessage[16]\nhandleMessage[-16]\nhandleMessage[-128]\n");
    EXPECT_EQ (device().link_state, 0);
    EXPECT_EQ (device_link::eventArgument ((signed char) 0xF0), "-16");
}

TEST_F (DevicePageTest, EditsAreSentOnlyWhenTheyChangeTheBlock)
{
    buildPage();
    connect();
    CapturedStdout out;

    EXPECT_FALSE (device().editParameters ([] (DeviceParameterBlock& b) { b.levels[0] = b.levels[0]; }));
    EXPECT_EQ (sim->sendCount(), 0);

    EXPECT_TRUE (device().editParameters ([] (DeviceParameterBlock& b) { b.levels[0] = 2; }));
    EXPECT_EQ (sim->sendCount(), 1);
    EXPECT_EQ (sim->deviceBlock()[3], 2);
    EXPECT_EQ (device().parameterBlock.levels[0], 2);
    EXPECT_EQ (out.text(), "0");   // SendUIPara's result, no line end
}

TEST_F (DevicePageTest, ModeButtons)
{
    buildPage();
    connect();
    ASSERT_EQ (device().parameterBlock.soundMode, 0);
    device().updateModeButtons();

    // The current mode's button: turns off, sends nothing; the next refresh shows it on again.
    device().modeButtons[0]->triggerClick();
    run_until ([&] { return ! device().modeButtons[0]->getToggleState(); });
    EXPECT_EQ (sim->sendCount(), 0);
    device().updateModeButtons();
    EXPECT_TRUE (device().modeButtons[0]->getToggleState());

    // Another mode: sent once, and only its button is on.
    device().modeButtons[2]->triggerClick();
    EXPECT_TRUE (run_until ([&] { return sim->sendCount() == 1; }));
    EXPECT_EQ (sim->deviceBlock()[0], 2);
    for (int mode = 0; mode < hard_panel::modeCount; ++mode)
        EXPECT_EQ (device().modeButtons[mode]->getToggleState(), mode == 2) << "mode " << mode;

    // A device that reports a mode above 5 leaves every button off.
    sim->setParameter (0, 9);
    settle();
    device().updateModeButtons();
    for (auto& b : device().modeButtons)
        EXPECT_FALSE (b->getToggleState());
}

TEST_F (DevicePageTest, SetToHardAndSoftSendWithoutComparing)
{
    buildPage();
    connect();
    post_my_message (device(), "set to soft");
    post_my_message (device(), "set to soft");
    post_my_message (device(), "set to hard");
    EXPECT_TRUE (run_until ([&] { return sim->sendCount() == 3; }));
    EXPECT_EQ (sim->sentBlock (0)[11], 0);
    EXPECT_EQ (sim->sentBlock (1)[11], 0);
    EXPECT_EQ (sim->sentBlock (2)[11], 1);
}

TEST_F (DevicePageTest, ExitSendsSoftwareThenHardwareMode)
{
    buildPage();
    connect();
    auto fromDevice = sim->deviceBlock();

    destroyPage();
    ASSERT_EQ (sim->sendCount(), 2);
    auto first = sim->sentBlock (0), second = sim->sentBlock (1);
    EXPECT_EQ (first[11], 0);
    EXPECT_EQ (second[11], 1);
    first[11] = fromDevice[11];
    EXPECT_EQ (first, fromDevice);
}

TEST_F (DevicePageTest, NoExitSendsWithoutTheDevicesOwnBlock)
{
    // Connected, but the parameters never arrived: defaults must not overwrite the device.
    buildPage();
    sim->event (7);
    sim->event (2);
    settle();
    destroyPage();
    EXPECT_EQ (sim->sendCount(), 0);

    // Read, then removed.
    buildPage();
    connect();
    sim->remove();
    settle();
    destroyPage();
    EXPECT_EQ (sim->sendCount(), 0);
}

TEST_F (DevicePageTest, TimeoutNoticeOnceWhileOpen)
{
    buildPage();
    connect();
   #if JUCE_WINDOWS
    // JUCE's Windows message queue hands out no further posted message while one is being
    // handled, so the repeat only arrives once the notice is closed: a second notice follows
    // the first instead of being dropped (never nested), and this sequence cannot be built.
    GTEST_SKIP() << "posted messages are not dispatched inside a modal loop run by a message handler";
   #endif
    AlertWatcher watcher ("OK", 300);
    CapturedStdout out;

    sim->command ("timeout");
    sim->command ("timeout");
    sim->event (4);
    settle();

    ASSERT_EQ (watcher.seen.size(), 1) << watcher.seen.getLast().title << ": " << watcher.seen.getLast().message;
    EXPECT_EQ (watcher.seen[0].title, juce::String::fromUTF8 ("提示"));
    EXPECT_EQ (watcher.seen[0].message, juce::String::fromUTF8 ("HID两次通信超时，请将USB麦与电脑断开连接，然后再连接上（USB线拔插一下）"));
    EXPECT_EQ (watcher.seen[0].buttons, juce::StringArray ("OK"));
    // The repeat and the event after it were still handled while the notice was open.
    EXPECT_EQ (out.text(), "handleMessage[10]\nhandleMessage[10]\nhandleMessage[4]\n");
    EXPECT_TRUE (takeLog().contains ("hard_have_battery_para 5"));

    // Once closed, the next time-out shows it again; in English with the English text.
    english_ui = 1;
    sim->command ("timeout");
    settle();
    ASSERT_EQ (watcher.seen.size(), 2);
    EXPECT_EQ (watcher.seen[1].title, "Tip");
    EXPECT_EQ (watcher.seen[1].message, "HID communication timed out twice. Please unplug and re-plug the USB microphone to reconnect");
}

TEST_F (DevicePageTest, LanguageNoticeOnConnection)
{
   #if JUCE_WINDOWS
    // GetSystemDefaultLangID is the machine's, fixed for the process (Wine takes it from the
    // locale it starts in); only the Linux build reads it from the locale variables.
    if (platform::system_default_lang_id() == 0x0804)
        GTEST_SKIP() << "needs a system language other than Chinese (PRC)";
   #endif
    const ScopedEnv systemLanguage ("LC_ALL", "en_US.UTF-8");
    folder.writeSettings ("[pset]\r\nlanguage=1\r\n");
    buildPage();

    {
        // Two connections while the first notice is open: one notice, both connections handled.
        AlertWatcher watcher (juce::String::fromUTF8 ("以后不再提示"), 300);
        sim->event (2);
        sim->event (2);
        settle();
        ASSERT_EQ (watcher.seen.size(), 1);
        EXPECT_EQ (watcher.seen[0].buttons, juce::StringArray (juce::String::fromUTF8 ("打开设置面板"),
                                                               juce::String::fromUTF8 ("以后不再提示"),
                                                               juce::String::fromUTF8 ("退出")));
        EXPECT_EQ (watcher.seen[0].title, juce::String::fromUTF8 ("提示"));
        EXPECT_TRUE (watcher.seen[0].message.startsWith (juce::String::fromUTF8 ("您电脑设置的语言不是中文")));
        EXPECT_EQ (takeLog(), list ({ "connected", "connected" }));
        // "Never again" turned it off in the settings file.
        EXPECT_TRUE (folder.settingsFile().loadFileAsString().contains ("language=0"));
    }

    struct Case { const char* name; int english; const char* systemLanguage; const char* settings; };
    const Case silent[] = {
        { "turned off",             0, "en_US.UTF-8", "[pset]\r\nlanguage=0\r\n" },
        { "English interface",      1, "en_US.UTF-8", "[pset]\r\nlanguage=1\r\n" },
        { "Chinese (PRC) system",   0, "zh_CN.UTF-8", "[pset]\r\nlanguage=1\r\n" },
    };
    for (auto& c : silent)
    {
        SCOPED_TRACE (c.name);
        english_ui = c.english;
        const ScopedEnv lang ("LC_ALL", c.systemLanguage);
        folder.writeSettings (c.settings);
        AlertWatcher watcher ("OK");
        sim->event (2);
        settle();
        EXPECT_TRUE (watcher.seen.isEmpty());
    }
}
