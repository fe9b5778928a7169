// The real deskpanel's main page, driven from outside with devicesim and checked on screen.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "support/panel_process.h"
#include "support/screen_grab.h"

#if ! JUCE_WINDOWS   // devicesim talks to the panel over a local socket (not on the Windows build)
namespace
{
    // The first level slider's thumb while it stands at the top (level 8), and the connection dot.
    const juce::Rectangle<int> topOfSlider1 { 251, 180, 12, 12 };
    const juce::Rectangle<int> connectionDot { 20, 226, 14, 12 };
}

TEST (MainPageEndToEnd, ConnectSetARemoveOnScreen)
{
    // The program with its skin in a folder of its own.
    ProgramCopy program ({ "deskpanel", "libtarvolink.so", "icon.png", "current_version.txt", "ui" });
    const auto socket = program.root.getChildFile ("sim.sock").getFullPathName();
    juce::StringPairArray env;
    env.set ("DESKPANEL_SIM_SOCKET", socket);
    env.set ("DESKPANEL_SIM_AUTOCONNECT", "0");
    env.set ("LANG", "en_US.UTF-8");
    env.set ("LC_ALL", "en_US.UTF-8");

    PanelProcess panel;
    ASSERT_TRUE (panel.start ({}, env, program.executable()));
    ASSERT_TRUE (wait_for_visible_window ("tarvoPanel", true));
    const auto window = visible_windows_named ("tarvoPanel")[0];
    const auto shots = screenshots_folder();

    // Poll the screen: each devicesim change shows within moments.
    auto shotUntil = [&] (const char* name, std::function<bool (const juce::Image&)> condition)
    {
        return grab_until (window, shots.getChildFile (name), condition);
    };

    // Before any device: a grey dot, no thumb at the top of slider 1.
    EXPECT_TRUE (shotUntil ("mainpage_start.png", [] (const juce::Image& s)
                 { return s.getWidth() >= 1008 && count_page_pixels (s, connectionDot, is_connected_green) == 0; }));

    ASSERT_EQ (run_devicesim (socket, "connect ZR7"), 0);
    ASSERT_EQ (run_devicesim (socket, "wait"), 0);
    ASSERT_EQ (run_devicesim (socket, "set 3 8"), 0);
    EXPECT_TRUE (shotUntil ("mainpage_connected.png", [] (const juce::Image& s)
                 { return count_page_pixels (s, connectionDot, is_connected_green) > 6 && count_page_pixels (s, topOfSlider1, is_accent) > 20; }));

    ASSERT_EQ (run_devicesim (socket, "remove"), 0);
    EXPECT_TRUE (shotUntil ("mainpage_removed.png", [] (const juce::Image& s)
                 { return count_page_pixels (s, connectionDot, is_connected_green) == 0 && count_page_pixels (s, topOfSlider1, is_accent) == 0; }));

    panel.stop();
}
#endif
