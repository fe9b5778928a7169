// The main page's controls as a user works them, on the real simulated device: every edit
// reaches the device by the edit-compare-send rule, and only an edit that changes the block
// is sent.
#include "support/mainpage_test_support.h"

namespace
{
    struct Step
    {
        const char* action;
        std::function<void (left_panel&)> perform;
        std::vector<std::pair<int, int>> bytes;   // block bytes the device then holds
    };
}

class MainPageEditTest : public MainPageTest
{
protected:
    // Runs the steps in order; each must send exactly one block that holds its bytes.
    void runSteps (const std::vector<Step>& steps)
    {
        for (auto& step : steps)
        {
            SCOPED_TRACE (step.action);
            const int before = sends();
            step.perform (*page);
            EXPECT_EQ (sends(), before + 1);
            const auto block = deviceBlock();
            for (auto& [index, value] : step.bytes)
                EXPECT_EQ (block[(size_t) index], value) << "byte " << index;
        }
    }
};

TEST_F (MainPageEditTest, EachControlsEditReachesTheDevice)
{
    buildPage();
    connect ("KT4", device_block_with ({ { 3, 0 }, { 4, 0 }, { 5, 0 }, { 6, 0 }, { 11, 1 }, { 12, 0 }, { 13, 0 }, { 15, 0 } }));
    ASSERT_EQ (sends(), 0);

    using P = left_panel;
    auto clicks = [] (std::unique_ptr<juce::ToggleButton> P::* control)
    {
        return [control] (left_panel& p) { user_click (*(p.*control)); };
    };
    auto drags = [] (std::unique_ptr<juce::Slider> P::* control, int value)
    {
        return [control, value] (left_panel& p) { user_drag (*(p.*control), value); };
    };

    runSteps ({
        { "levelSlider1 to 5",   drags (&P::levelSlider1, 5), { { 3, 5 } } },
        { "levelSlider2 to 8",   drags (&P::levelSlider2, 8), { { 4, 8 } } },
        { "levelSlider3 to 2",   drags (&P::levelSlider3, 2), { { 6, 2 }, { 5, 0 } } },
        { "levelSlider4 to 7",   drags (&P::levelSlider4, 7), { { 5, 7 }, { 6, 2 } } },
        { "switch13On",          clicks (&P::switch13On), { { 13, 1 } } },
        { "switch13Off",         clicks (&P::switch13Off), { { 13, 0 } } },
        { "hardwareOff",         clicks (&P::hardwareOff), { { 11, 0 } } },
        { "hardwareOn",          clicks (&P::hardwareOn), { { 11, 1 } } },
        { "switch12On",          clicks (&P::switch12On), { { 12, 1 } } },
        { "switch12Off",         clicks (&P::switch12Off), { { 12, 0 } } },
        { "headSwitchOn",        clicks (&P::headSwitchOn), { { 15, 1 } } },
        { "headSwitchOff",       clicks (&P::headSwitchOff), { { 15, 0 } } },
        { "duckSwitch on",       clicks (&P::duckSwitch), { { 7, 1 } } },
        { "duckButton2",         clicks (&P::duckButton2), { { 7, 2 } } },
        { "duckButton3",         clicks (&P::duckButton3), { { 7, 3 } } },
        { "duckSwitch off",      clicks (&P::duckSwitch), { { 7, 0 } } },
        { "duckSwitch on again", clicks (&P::duckSwitch), { { 7, 3 } } },
    });

    // Noise reduction on with nothing remembered yet changes no byte: nothing is sent.
    click (*page->noiseSwitch);
    EXPECT_EQ (sends(), 17);
    EXPECT_TRUE (page->noiseButton2->isEnabled());

    runSteps ({
        { "noiseButton2",        clicks (&P::noiseButton2), { { 8, 14 }, { 14, 0 } } },
        { "aiNoiseButton1",      clicks (&P::aiNoiseButton1), { { 8, 0 }, { 14, 1 } } },
        { "noiseButton1",        clicks (&P::noiseButton1), { { 8, 6 }, { 14, 0 } } },
        { "aiNoiseButton2",      clicks (&P::aiNoiseButton2), { { 8, 0 }, { 14, 3 } } },
        { "noiseSwitch off",     clicks (&P::noiseSwitch), { { 8, 0 }, { 14, 0 } } },
        { "noiseSwitch on",      clicks (&P::noiseSwitch), { { 8, 0 }, { 14, 3 } } },
        { "muteButton3",         clicks (&P::muteButton3), { { 6, 0 } } },
        { "muteButton3 again",   clicks (&P::muteButton3), { { 6, 2 } } },
    });

    // What the page shows after its own edits.
    EXPECT_EQ (page->levelLabel1->getText(), "62%");
    EXPECT_EQ (page->levelLabel4->getText(), "87%");
    EXPECT_TRUE (page->hardwareOn->getToggleState());
    EXPECT_FALSE (page->hardwareOff->getToggleState());
    EXPECT_FALSE (page->headPairButton->isEnabled());   // head switched off
    EXPECT_TRUE (page->aiNoiseButton2->getToggleState());
    EXPECT_EQ (page->rememberedDuckLevel, 3);
}

TEST_F (MainPageEditTest, MuteRestoresTheRememberedLevel)
{
    buildPage();
    connect ("KT4", device_block_with ({ { 3, 5 }, { 4, 6 } }));

    // The first parameters remember 5; a later device value moves the slider but not that.
    sim->setParameter (3, 2);
    settle();
    EXPECT_EQ (page->levelSlider1->getValue(), 2.0);
    EXPECT_EQ (page->rememberedLevels[0], 5);

    click (*page->muteButton1);
    EXPECT_EQ (deviceBlock()[3], 0);
    EXPECT_EQ (page->levelSlider1->getValue(), 0.0);
    EXPECT_EQ (page->levelLabel1->getText(), "0%");
    click (*page->muteButton1);
    EXPECT_EQ (deviceBlock()[3], 5);
    EXPECT_EQ (page->levelSlider1->getValue(), 5.0);
    EXPECT_EQ (page->levelLabel1->getText(), "62%");
    EXPECT_EQ (sends(), 2);

    // Muting level 2 moves its slider without a second edit; unmuting sends the level again.
    click (*page->muteButton2);
    EXPECT_EQ (sends(), 3);
    EXPECT_EQ (deviceBlock()[4], 0);
    EXPECT_EQ (page->levelSlider2->getValue(), 0.0);
    click (*page->muteButton2);
    EXPECT_EQ (sends(), 4);
    EXPECT_EQ (deviceBlock()[4], 6);

    // Dragging sets the level and unmutes; dragging to 0 remembers 0 and leaves the mute alone.
    click (*page->muteButton1);
    drag (*page->levelSlider1, 3);
    EXPECT_FALSE (page->muteButton1->getToggleState());
    EXPECT_EQ (page->rememberedLevels[0], 3);
    drag (*page->levelSlider1, 0);
    EXPECT_EQ (deviceBlock()[3], 0);
    EXPECT_EQ (page->rememberedLevels[0], 0);
    EXPECT_FALSE (page->muteButton1->getToggleState());
}

TEST_F (MainPageEditTest, GroupsKeepExactlyOneChoiceAndRepeatsSendNothing)
{
    buildPage();
    connect ("KT4", device_block_with ({ { 7, 2 }, { 8, 0 }, { 14, 3 }, { 11, 0 } }));
    EXPECT_TRUE (page->duckButton2->getToggleState());
    EXPECT_TRUE (page->aiNoiseButton2->getToggleState());

    auto onStates = [] (std::initializer_list<juce::ToggleButton*> buttons)
    {
        juce::String s;
        for (auto* b : buttons)
            s << (b->getToggleState() ? "1" : "0");
        return s;
    };
    auto duck = [&] { return onStates ({ page->duckButton1.get(), page->duckButton2.get(), page->duckButton3.get() }); };
    auto noise = [&] { return onStates ({ page->noiseButton1.get(), page->noiseButton2.get(),
                                          page->aiNoiseButton1.get(), page->aiNoiseButton2.get() }); };

    // The choice already made: stays on, nothing sent.
    click (*page->duckButton2);
    click (*page->aiNoiseButton2);
    click (*page->hardwareOff);
    EXPECT_EQ (sends(), 0);
    EXPECT_EQ (duck(), "010");
    EXPECT_EQ (noise(), "0001");
    EXPECT_TRUE (page->hardwareOff->getToggleState());
    EXPECT_FALSE (page->hardwareOn->getToggleState());

    click (*page->duckButton1);
    EXPECT_EQ (duck(), "100");
    click (*page->noiseButton2);
    EXPECT_EQ (noise(), "0100");
    click (*page->hardwareOn);
    EXPECT_EQ (onStates ({ page->hardwareOn.get(), page->hardwareOff.get() }), "10");
    EXPECT_EQ (sends(), 3);

    // Switching a group off disables its buttons and keeps their states for next time.
    click (*page->noiseSwitch);
    EXPECT_FALSE (page->noiseButton1->isEnabled());
    EXPECT_EQ (noise(), "0100");
    click (*page->duckSwitch);
    EXPECT_FALSE (page->duckButton3->isEnabled());
    const auto block = deviceBlock();
    EXPECT_EQ (block[7], 0);
    EXPECT_EQ (block[8], 0);
    EXPECT_EQ (block[14], 0);

    // A duck level the device set beyond 3 is written back unchanged by the switch.
    sim->setParameter (7, 9);
    settle();
    EXPECT_TRUE (page->duckButton3->getToggleState());
    click (*page->duckSwitch);   // off
    click (*page->duckSwitch);   // on
    EXPECT_EQ (deviceBlock()[7], 9);
}

TEST_F (MainPageEditTest, PairingCommandsAndNavigationSendNoBlock)
{
    buildPage();
    connect ("KT4", device_block_with ({ { 15, 1 } }));
    ASSERT_TRUE (page->mainPairButton->isEnabled());

    int code = 0, argument = 0;
    auto lastEnv = reinterpret_cast<int (*) (int*, int*)> (sim->find ("sim_last_env"));
    ASSERT_NE (lastEnv, nullptr);

    click (*page->mainPairButton);
    EXPECT_EQ (lastEnv (&code, &argument), 1);
    EXPECT_EQ (code, 2);
    click (*page->headPairButton);
    EXPECT_EQ (lastEnv (&code, &argument), 2);
    EXPECT_EQ (code, 3);
    EXPECT_EQ (argument, 0);

    for (auto* nav : page->navButtons)
        click (*nav);
    EXPECT_EQ (sends(), 0);
}

TEST_F (MainPageEditTest, ExitSendsSoftwareThenHardwareMode)
{
    buildPage();
    connect ("ZR7");
    drag (*page->levelSlider1, 3);
    ASSERT_EQ (sends(), 1);
    const auto edited = deviceBlock();

    destroyPage();
    ASSERT_EQ (sends(), 3);
    auto first = sim->sentBlock (1), second = sim->sentBlock (2);
    EXPECT_EQ (first[11], 0);
    EXPECT_EQ (second[11], 1);
    first[11] = edited[11];
    EXPECT_EQ (first, edited);   // the whole block, as the page last knew it
}
