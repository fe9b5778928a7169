// The main page following the real simulated device: connection, removal, battery and the
// paired unit to the pictures each view holds, refreshes that set the controls and never
// send, and what is enabled when.
#include "support/mainpage_test_support.h"
#include "support/stand_in_tools.h"
#include "core/app_state.h"
#include "core/direct_sound.h"
#include "core/process_globals.h"
#if ! JUCE_WINDOWS   // the simulated device's sound endpoints are made in the native sound server
#include "simaudio.h"
#endif
#include <thread>

namespace
{
    // Every control of the device (not navigation or state pictures) with its name.
    std::vector<std::pair<juce::String, juce::Component*>> deviceControls (left_panel& p)
    {
        return {
            { "levelSlider1", p.levelSlider1.get() }, { "levelSlider2", p.levelSlider2.get() },
            { "levelSlider3", p.levelSlider3.get() }, { "levelSlider4", p.levelSlider4.get() },
            { "muteButton1", p.muteButton1.get() }, { "muteButton2", p.muteButton2.get() },
            { "muteButton3", p.muteButton3.get() }, { "muteButton4", p.muteButton4.get() },
            { "switch13On", p.switch13On.get() }, { "switch13Off", p.switch13Off.get() },
            { "hardwareOn", p.hardwareOn.get() }, { "hardwareOff", p.hardwareOff.get() },
            { "switch12On", p.switch12On.get() }, { "switch12Off", p.switch12Off.get() },
            { "headSwitchOn", p.headSwitchOn.get() }, { "headSwitchOff", p.headSwitchOff.get() },
            { "duckSwitch", p.duckSwitch.get() }, { "noiseSwitch", p.noiseSwitch.get() },
            { "headPairButton", p.headPairButton.get() },
        };
    }

    juce::String disabledOnes (left_panel& p)
    {
        juce::StringArray names;
        for (auto& [name, control] : deviceControls (p))
            if (! control->isEnabled())
                names.add (name);
        for (auto* page : { (juce::Component*) p.devicePage(), (juce::Component*) p.eqPage.get() })
            if (! page->isEnabled())
                names.add ("pages");
        return names.joinIntoString (",");
    }
}

TEST_F (MainPageTest, NothingWorksBeforeConnectionNorAfterRemoval)
{
    buildPage();
    const juce::String allDisabled = "levelSlider1,levelSlider2,levelSlider3,levelSlider4,muteButton1,muteButton2,"
                                     "muteButton3,muteButton4,switch13On,switch13Off,hardwareOn,hardwareOff,switch12On,"
                                     "switch12Off,headSwitchOn,headSwitchOff,duckSwitch,noiseSwitch,headPairButton,pages,pages";
    auto checkNoDevice = [&]
    {
        EXPECT_EQ (disabledOnes (*page), allDisabled);
        EXPECT_FALSE (page->mainPairButton->isEnabled());
        EXPECT_FALSE (page->headStateImage->isVisible());
        EXPECT_FALSE (page->batteryIndicator->isVisible());
        EXPECT_EQ (shown (*page->connectionImage), "noconnect");
        EXPECT_EQ (shown (*page->devicePicture), "kt4off");
        EXPECT_EQ (shown (*page->mainStateImage), "main_unconnect");
        for (auto* nav : page->navButtons)
            EXPECT_TRUE (nav->isEnabled());
    };

    checkNoDevice();
    EXPECT_EQ (shown (*page->headStateImage), "head_work");

    connect ("KT4");
    EXPECT_EQ (disabledOnes (*page), "");
    EXPECT_TRUE (page->mainPairButton->isEnabled());
    EXPECT_TRUE (page->headStateImage->isVisible());
    EXPECT_TRUE (page->batteryIndicator->isVisible());
    EXPECT_EQ (shown (*page->connectionImage), "connect");
    EXPECT_EQ (shown (*page->devicePicture), "kt4");

    remove();
    checkNoDevice();
    EXPECT_EQ (sends(), 0);
    // A disabled page can still be opened.
    user_click (*page->navEq);
    EXPECT_TRUE (page->eqPage->isVisible());
}

TEST_F (MainPageTest, ControlsWaitForTheDevicesFirstBlock)
{
    // A device that has said who it is (event 2) but not yet what its settings are: an edit
    // now would send the panel's defaults over them.
    const juce::String allDisabled = "levelSlider1,levelSlider2,levelSlider3,levelSlider4,muteButton1,muteButton2,"
                                     "muteButton3,muteButton4,switch13On,switch13Off,hardwareOn,hardwareOff,switch12On,"
                                     "switch12Off,headSwitchOn,headSwitchOff,duckSwitch,noiseSwitch,headPairButton,pages,pages";
    buildPage();
    sim->command ("info device 0 TARVO");
    sim->command ("info device 1 KT4");
    sim->setParameters (device_block_with ({ { 3, 5 }, { 7, 2 }, { 8, 6 }, { 11, 1 } }).data());
    settle();
    for (int code : { 1, 7, 2 })   // forgotten at removal, then a new connection
        sim->event (code);
    settle();
    ASSERT_EQ (device().link_state, 2);
    EXPECT_EQ (shown (*page->connectionImage), "connect");
    EXPECT_EQ (disabledOnes (*page), allDisabled);
    EXPECT_FALSE (page->mainPairButton->isEnabled());
    EXPECT_FALSE (page->noiseButton1->isEnabled());
    EXPECT_FALSE (page->duckButton2->isEnabled());

    // News of the paired unit refreshes the page, but the block is still the panel's own.
    sim->event (15);
    settle();
    EXPECT_EQ (disabledOnes (*page), allDisabled);
    EXPECT_FALSE (page->mainPairButton->isEnabled());
    EXPECT_FALSE (page->noiseButton1->isEnabled());

    // The first block arrives: the controls show it and take edits of it.
    sim->event (3);
    settle();
    EXPECT_EQ (disabledOnes (*page), "");
    EXPECT_TRUE (page->mainPairButton->isEnabled());
    EXPECT_TRUE (page->noiseButton1->isEnabled() && page->noiseButton1->getToggleState());
    EXPECT_TRUE (page->duckButton2->isEnabled() && page->duckButton2->getToggleState());
    EXPECT_EQ ((int) page->levelSlider1->getValue(), 5);
    EXPECT_EQ (sends(), 0);

    click (*page->hardwareOff);
    ASSERT_EQ (sends(), 1);
    auto expected = device_block_with ({ { 3, 5 }, { 7, 2 }, { 8, 6 }, { 11, 0 } });
    EXPECT_EQ (sim->sentBlock (-1), expected);

    // Gone and back: the wait starts again with the next connection.
    remove();
    for (int code : { 7, 2 })
        sim->event (code);
    settle();
    EXPECT_EQ (disabledOnes (*page), allDisabled);
    sim->event (3);
    settle();
    EXPECT_EQ (disabledOnes (*page), "");
}

TEST_F (MainPageTest, ControlsAtOnceWhenTheBlockCameFirst)
{
    // Events 7 then 3: the connection completes with the block already read.
    buildPage();
    for (int code : { 7, 3 })
        sim->event (code);
    settle();
    EXPECT_EQ (device().link_state, 2);
    EXPECT_EQ (disabledOnes (*page), "");
}

TEST_F (MainPageTest, ConnectionPicturesByModelClass)
{
    struct Case { const char* model; const char* connection; const char* picture; bool mainPairEnabled; };
    const Case cases[] = {
        { "KT4",  "connect",    "kt4",    true },
        { "KT4X", "connect",    "kt4",    true },
        { "ZR7",  "zr7connect", "kt4",    false },   // its paired unit is online
        { "ZR5",  "zr7connect", "kt4",    false },
        { "KT",   "connecting", "kt4off", true },    // unknown model: the animation's frame stays
        { "zr7",  "connecting", "kt4off", true },    // names compare case-sensitively
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.model);
        buildPage();
        sim->connect (c.model);
        settle();
        EXPECT_FALSE (page->isTimerRunning());
        EXPECT_EQ (shown (*page->connectionImage), c.connection);
        EXPECT_EQ (shown (*page->devicePicture), c.picture);
        EXPECT_EQ (page->mainPairButton->isEnabled(), c.mainPairEnabled);
        destroyPage();
        sim->reset();
        set_device_name ("KT");
    }
}

TEST_F (MainPageTest, ConnectingAnimationCyclesUntilConnected)
{
    buildPage();
    // Taken before the event, so the time the event takes to arrive counts as it does for
    // the animation's timer.
    const auto start = juce::Time::getMillisecondCounter();
    sim->event (7);
    settle();
    EXPECT_EQ (shown (*page->connectionImage), "connecting");

    // One step every 500 ms: connecting1, connecting2, then connecting again.
    juce::StringArray frames;
    while (frames.size() < 3 && juce::Time::getMillisecondCounter() - start < 5000)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        const auto now = shown (*page->connectionImage);
        if (now != (frames.isEmpty() ? juce::String ("connecting") : frames[frames.size() - 1]))
            frames.add (now);
    }
    EXPECT_EQ (frames.joinIntoString (","), "connecting1,connecting2,connecting");
    EXPECT_GE (juce::Time::getMillisecondCounter() - start, 1400u);

    // A model of class 0 stops the animation on the frame it shows.
    run_until ([&] { return shown (*page->connectionImage) == "connecting1"; }, 1000);
    sim->event (2);
    settle();
    EXPECT_FALSE (page->isTimerRunning());
    EXPECT_EQ (shown (*page->connectionImage), "connecting1");
}

TEST_F (MainPageTest, RemovalWhileConnectingStopsTheAnimation)
{
    buildPage();
    sim->event (7);
    settle();
    ASSERT_TRUE (page->isTimerRunning());
    remove();
    EXPECT_FALSE (page->isTimerRunning());
    EXPECT_EQ (shown (*page->connectionImage), "noconnect");
}

TEST_F (MainPageTest, PairedUnitOfAWirelessModel)
{
    buildPage();
    connect ("ZR7");
    ASSERT_TRUE (device().connectedInfo.isPresent());
    EXPECT_EQ (shown (*page->mainStateImage), "main_connected");

    // The paired unit goes: every control off, its record blanked, pictures to absent.
    sim->command ("paired off");
    settle();
    EXPECT_EQ (disabledOnes (*page), "levelSlider1,levelSlider2,levelSlider3,levelSlider4,muteButton1,muteButton2,"
                                     "muteButton3,muteButton4,switch13On,switch13Off,hardwareOn,hardwareOff,switch12On,"
                                     "switch12Off,headSwitchOn,headSwitchOff,duckSwitch,noiseSwitch,headPairButton,pages,pages");
    EXPECT_FALSE (page->batteryIndicator->isVisible());
    EXPECT_FALSE (device().connectedInfo.isPresent());
    EXPECT_EQ (shown (*page->devicePicture), "kt4off");
    EXPECT_EQ (shown (*page->mainStateImage), "main_unconnect");

    // It comes back: the next parameters complete the connection and enable the controls.
    sim->command ("paired on");
    settle();
    EXPECT_EQ (disabledOnes (*page), "");
    EXPECT_FALSE (page->mainPairButton->isEnabled());
    EXPECT_EQ (shown (*page->devicePicture), "kt4");
    EXPECT_EQ (shown (*page->mainStateImage), "main_connected");
    EXPECT_TRUE (device().connectedInfo.isPresent());
    EXPECT_EQ (sends(), 0);
}

TEST_F (MainPageTest, PairedUnitOfAWiredModelOnlyChangesItsStatePicture)
{
    buildPage();
    connect ("KT4");
    sim->command ("paired off");
    settle();
    EXPECT_EQ (disabledOnes (*page), "");
    EXPECT_EQ (shown (*page->devicePicture), "kt4");
    EXPECT_EQ (shown (*page->mainStateImage), "main_unconnect");
    EXPECT_FALSE (device().connectedInfo.isPresent());
}

TEST_F (MainPageTest, BatteryMessagesShowTheLevelAndTheWirelessState)
{
    buildPage();
    connect ("ZR7", device_block_with ({ { 15, 1 }, { 24, 2 }, { 25, 0 } }));
    EXPECT_EQ (batteryLook(), 5);   // factory value 190 + 200 = 390

    struct Case { int raw; int look; };
    for (auto c : { Case { 201, 6 }, Case { 189, 4 }, Case { 175, 3 }, Case { 170, 2 }, Case { 160, 1 } })
    {
        sim->setBattery (c.raw);
        settle();
        EXPECT_EQ (batteryLook(), c.look) << c.raw;
    }
    EXPECT_TRUE (page->batteryIndicator->isVisible());
    EXPECT_EQ (shown (*page->headStateImage), "head_pair");

    // A refresh leaves the main state picture for mainState 0; a battery message does not.
    post_my_message (*page, "hard_have_battery_para", "x");   // no such level: the look stays
    settle();
    EXPECT_EQ (batteryLook(), 1);
    EXPECT_EQ (shown (*page->mainStateImage), "main_unconnect");
    EXPECT_EQ (sends(), 0);
}

TEST_F (MainPageTest, RefreshSetsEveryControlAndNeverSends)
{
    buildPage();
    connect ("KT4");
    ASSERT_EQ (sends(), 0);

    struct Case
    {
        std::vector<std::pair<int, int>> bytes;
        std::function<void (left_panel&)> check;
    };
    auto onOf = [] (std::initializer_list<juce::ToggleButton*> buttons)
    {
        juce::String s;
        for (auto* b : buttons)
            s << (b->getToggleState() ? "1" : "0");
        return s;
    };
    auto noise = [onOf] (left_panel& p) { return onOf ({ p.noiseButton1.get(), p.noiseButton2.get(), p.aiNoiseButton1.get(), p.aiNoiseButton2.get() }); };
    auto duck = [onOf] (left_panel& p) { return onOf ({ p.duckButton1.get(), p.duckButton2.get(), p.duckButton3.get() }); };

    const Case cases[] = {
        { { { 8, 5 }, { 14, 0 } },  [&] (left_panel& p) { EXPECT_EQ (noise (p), "1000"); EXPECT_TRUE (p.noiseSwitch->getToggleState()); } },
        { { { 8, 12 }, { 14, 0 } }, [&] (left_panel& p) { EXPECT_EQ (noise (p), "0100"); } },
        { { { 8, 0 }, { 14, 1 } },  [&] (left_panel& p) { EXPECT_EQ (noise (p), "0010"); } },
        { { { 8, 0 }, { 14, 2 } },  [&] (left_panel& p) { EXPECT_EQ (noise (p), "0001"); } },
        { { { 8, 6 }, { 14, 1 } },  [&] (left_panel& p) { EXPECT_EQ (noise (p), "1000"); } },
        { { { 8, 0 }, { 14, 0 } },  [&] (left_panel& p)
            {
                EXPECT_FALSE (p.noiseSwitch->getToggleState());
                EXPECT_FALSE (p.noiseButton1->isEnabled());
                EXPECT_EQ (p.rememberedNoiseReduction[0], 6);   // the last pair stays for the switch
                EXPECT_EQ (p.rememberedNoiseReduction[1], 1);
            } },
        { { { 7, 7 } }, [&] (left_panel& p) { EXPECT_EQ (duck (p), "001"); EXPECT_EQ (p.rememberedDuckLevel, 7); } },
        { { { 7, 1 } }, [&] (left_panel& p) { EXPECT_EQ (duck (p), "100"); EXPECT_TRUE (p.duckButton2->isEnabled()); } },
        { { { 7, 0 } }, [&] (left_panel& p)
            {
                EXPECT_FALSE (p.duckSwitch->getToggleState());
                EXPECT_FALSE (p.duckButton1->isEnabled());
                EXPECT_EQ (p.rememberedDuckLevel, 0);
            } },
        { { { 3, 1 }, { 4, 2 }, { 5, 3 }, { 6, 8 } }, [&] (left_panel& p)
            {
                EXPECT_EQ (p.levelSlider1->getValue(), 1.0);  EXPECT_EQ (p.levelLabel1->getText(), "12%");
                EXPECT_EQ (p.levelSlider2->getValue(), 2.0);  EXPECT_EQ (p.levelLabel2->getText(), "25%");
                EXPECT_EQ (p.levelSlider3->getValue(), 8.0);  EXPECT_EQ (p.levelLabel3->getText(), "100%");
                EXPECT_EQ (p.levelSlider4->getValue(), 3.0);  EXPECT_EQ (p.levelLabel4->getText(), "37%");
            } },
        { { { 11, 0 }, { 12, 1 }, { 13, 0 } }, [&] (left_panel& p)
            {
                EXPECT_EQ (onOf ({ p.hardwareOn.get(), p.hardwareOff.get() }), "01");
                EXPECT_EQ (onOf ({ p.switch12On.get(), p.switch12Off.get() }), "10");
                EXPECT_EQ (onOf ({ p.switch13On.get(), p.switch13Off.get() }), "01");
            } },
        { { { 15, 0 } }, [&] (left_panel& p)
            {
                EXPECT_EQ (onOf ({ p.headSwitchOn.get(), p.headSwitchOff.get() }), "01");
                EXPECT_FALSE (p.headPairButton->isEnabled());
                EXPECT_EQ (shown (*p.headStateImage), "head_close");
            } },
        { { { 15, 1 }, { 24, 2 } }, [&] (left_panel& p)
            {
                EXPECT_TRUE (p.headPairButton->isEnabled());
                EXPECT_EQ (shown (*p.headStateImage), "head_pair");
            } },
        { { { 24, 5 }, { 25, 0 } }, [&] (left_panel& p)
            {
                EXPECT_EQ (shown (*p.headStateImage), "head_pair");     // unknown head state: kept
                EXPECT_EQ (shown (*p.mainStateImage), "main_connected"); // mainState 0: kept
            } },
        { { { 25, 2 } }, [&] (left_panel& p) { EXPECT_EQ (shown (*p.mainStateImage), "main_pair"); } },
        { { { 15, 2 } }, [&] (left_panel& p) { EXPECT_EQ (shown (*p.headStateImage), "head_close"); } },
        { { { 0, 4 } }, [&] (left_panel& p) { EXPECT_TRUE (p.devicePage()->modeButtons[4]->getToggleState()); } },
    };

    int step = 0;
    for (auto& c : cases)
    {
        SCOPED_TRACE (step++);
        juce::StringArray words { "set" };
        for (auto& [index, value] : c.bytes)
            words.addArray ({ juce::String (index), juce::String (value) });
        ASSERT_EQ (sim->command (words.joinIntoString (" ")), 0);
        settle();
        c.check (*page);
    }
    EXPECT_EQ (sends(), 0);
}

TEST_F (MainPageTest, RememberedLevelsFollowTheirRules)
{
    buildPage();
    connect ("KT4", device_block_with ({ { 3, 5 }, { 4, 3 }, { 5, 0 } }));
    EXPECT_EQ (page->rememberedLevels[0], 5);
    EXPECT_EQ (page->rememberedLevels[1], 3);
    EXPECT_EQ (page->rememberedLevels[2], 0);   // byte 5 took 0 from the device

    // Byte 4 follows the device while not muted; the others keep what they learnt first.
    sim->command ("set 3 2 4 7 5 6");
    settle();
    EXPECT_EQ (page->rememberedLevels[0], 5);
    EXPECT_EQ (page->rememberedLevels[1], 7);
    EXPECT_EQ (page->rememberedLevels[2], 0);

    // While muted, byte 4 takes a non-zero device value and unmutes.
    user_click (*page->muteButton2);
    ASSERT_TRUE (page->muteButton2->getToggleState());
    sim->command ("set 4 0");
    settle();
    EXPECT_TRUE (page->muteButton2->getToggleState());
    sim->command ("set 4 4");
    settle();
    EXPECT_FALSE (page->muteButton2->getToggleState());
    EXPECT_EQ (page->rememberedLevels[1], 4);

    // Unmuting a level the device never told us restores a middle level, never more than 8.
    page->rememberedLevels[3] = 100;
    user_click (*page->muteButton3);
    user_click (*page->muteButton3);
    EXPECT_EQ (deviceBlock()[6], 4);
}

TEST_F (MainPageTest, SharedSoundDeviceOpenedOnConnectionAndClosedOnRemoval)
{
    buildPage();
    connect ("ZR7");
    ASSERT_NE (direct_sound_manager, nullptr);
    remove();
    EXPECT_EQ (direct_sound_manager->getCurrentAudioDevice(), nullptr);

#if ! JUCE_WINDOWS
    if (! simaudio::sound_server_reachable())
        return;

    // With a sound server the device brings its endpoints, and every connection reopens
    // the shared device on the endpoints of the model just read from the device.
    for (auto* model : { "ZR7", "KT4" })
    {
        connect (model);
        auto expected = juce::String ("Microphone (") + model + " USB Audio)";
        EXPECT_TRUE (run_until ([&]
        {
            return direct_sound_manager->getCurrentAudioDevice() != nullptr
                && direct_sound_manager->getAudioDeviceSetup().inputDeviceName == expected;
        }, 3000)) << model << ": " << direct_sound_manager->getAudioDeviceSetup().inputDeviceName;
        remove();
        EXPECT_EQ (direct_sound_manager->getCurrentAudioDevice(), nullptr) << model;
    }
#endif
}

#if ! JUCE_WINDOWS   // needs the simulated device's endpoints in a sound server
// A device unplugged and plugged in again (or swapped for another model) while the page is
// still handling its connection: the old endpoints vanish around the reopen, the new ones
// arrive with a name the server may still list for the old. The shared device must end up
// open on the endpoints of the model connected last, and running, not open on a dead stream.
TEST_F (MainPageTest, SharedSoundDeviceRunsAfterTheDeviceWentAndCameBackDuringItsConnection)
{
    if (! simaudio::sound_server_reachable())
        GTEST_SKIP() << "needs a sound server";

    struct BlockCounter : juce::AudioIODeviceCallback
    {
        void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outs, int numOuts, int numSamples,
                                               const juce::AudioIODeviceCallbackContext&) override
        {
            for (int i = 0; i < numOuts; ++i)
                if (outs[i] != nullptr)
                    juce::FloatVectorOperations::clear (outs[i], numSamples);
            ++blocks;
        }
        void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
        void audioDeviceStopped() override {}
        std::atomic<int> blocks { 0 };
    } counter;

    // Model names of this test's own: tests running beside it plug in KT4s and ZR7s into the
    // same sound server, and their endpoints must not stand in for (or vanish under) ours.
    const char* const a = "KTRECON1";
    const char* const b = "KTRECON2";

    buildPage();
    connect (a);
    ASSERT_NE (direct_sound_manager, nullptr);
    direct_sound_manager->addAudioCallback (&counter);
    struct Unregister
    {
        BlockCounter& c;
        ~Unregister() { direct_sound_manager->removeAudioCallback (&c); }
    } unregister { counter };
    remove();

    struct Case { const char* first; const char* second; int afterMs; };
    // afterMs < 0: gone and back before the page handles the first connection at all;
    // otherwise that long after the first connection began, while the page handles it.
    const Case cases[] = { { a, a, -1 }, { a, b, -1 }, { b, a, -1 }, { a, a, 0 }, { a, a, 15 }, { a, b, 5 }, { b, a, 30 } };
    for (auto& c : cases)
    {
        const auto what = juce::String (c.first) + " then " + c.second + " after " + juce::String (c.afterMs) + " ms";
        if (c.afterMs < 0)
        {
            sim->connect (c.first);
            sim->remove();
            sim->connect (c.second);
            settle();
        }
        else
        {
            std::atomic<bool> replugged { false };
            sim->connect (c.first);
            std::thread replug ([&]
            {
                std::this_thread::sleep_for (std::chrono::milliseconds (c.afterMs));
                sim->remove();
                sim->connect (c.second);
                replugged = true;
            });
            EXPECT_TRUE (run_until ([&] { return replugged.load(); }, 5000)) << what;
            replug.join();
            settle();
        }

        const auto expected = juce::String ("Microphone (") + c.second + " USB Audio)";
        const int before = counter.blocks;
        EXPECT_TRUE (run_until ([&]
        {
            return direct_sound_manager->getCurrentAudioDevice() != nullptr
                && direct_sound_manager->getAudioDeviceSetup().inputDeviceName == expected
                && counter.blocks > before + 5;
        }, 5000)) << what << ": " << direct_sound_manager->getAudioDeviceSetup().inputDeviceName
                  << ", " << (counter.blocks - before) << " blocks";
        EXPECT_EQ (get_device_name(), c.second) << what;

        remove();
        EXPECT_EQ (direct_sound_manager->getCurrentAudioDevice(), nullptr) << what;
    }
}
#endif

#if ! JUCE_WINDOWS   // the stand-in tools are shell scripts
TEST_F (MainPageTest, DoubleClickOnTheConnectionPictureStartsSystemTools)
{
    // Stand-ins for the two system tools, found first on the search path.
    const StandInTools tools (folder.folder(), { "mmc", "rundll32.exe" });

    buildPage();
    window->addToDesktop();
    window->setVisible (true);

    // Two presses and releases of one button through the window, as the mouse gives them.
    auto doubleClick = [&] (juce::Component& target, juce::ModifierKeys button)
    {
        auto* peer = window->getPeer();
        ASSERT_NE (peer, nullptr);
        const auto at = peer->getComponent().getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        auto t = juce::Time::currentTimeMillis();
        for (int i = 0; i < 2; ++i, t += 60)
        {
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, button, 0.0f, 0.0f, t);
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, 0.0f, 0.0f, t + 20);
        }
    };

    auto ran = tools.recordFile();
    doubleClick (*page->connectionImage, juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (run_until ([&] { return ran.loadFileAsString().contains ("mmc devmgmt.msc"); }));
    doubleClick (*page->connectionImage, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (run_until ([&] { return ran.loadFileAsString().contains ("shell32.dll,Control_RunDLL MMSys.cpl"); }));

    // Anywhere else: nothing.
    ran.deleteFile();
    doubleClick (*page->devicePicture, juce::ModifierKeys::leftButtonModifier);
    doubleClick (*page->duckSwitch, juce::ModifierKeys::rightButtonModifier);
    juce::Thread::sleep (200);
    EXPECT_FALSE (ran.exists());
}
#endif
