// The real deskpanel's main page, driven from outside with devicesim and checked on screen.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "support/panel_process.h"

#if ! JUCE_WINDOWS   // devicesim talks to the panel over a local socket (not on the Windows build)
namespace
{
    // The window as the X server shows it (its own title bar included).
    juce::Image grab (const juce::String& windowId, const juce::File& target)
    {
        juce::ChildProcess import;
        target.deleteFile();
        if (! import.start (juce::StringArray { "import", "-window", windowId, target.getFullPathName() }, 0))
            return {};
        import.waitForProcessToFinish (10000);
        return juce::ImageFileFormat::loadFrom (target);
    }

    // How many pixels of an area (in main page coordinates) are of the panel's accent
    // (cyan) or of the "connected" green.
    constexpr int titleBar = 34;
    int count (const juce::Image& shot, juce::Rectangle<int> pageArea, std::function<bool (juce::Colour)> matches)
    {
        int n = 0;
        for (int y = pageArea.getY(); y < pageArea.getBottom(); ++y)
            for (int x = pageArea.getX(); x < pageArea.getRight(); ++x)
                if (matches (shot.getPixelAt (x, y + titleBar)))
                    ++n;
        return n;
    }
    bool cyan (juce::Colour c)  { return c.getBlue() > 150 && c.getGreen() > 130 && c.getRed() < 120; }
    bool green (juce::Colour c) { return c.getGreen() > 160 && c.getRed() < 110 && c.getBlue() < 150; }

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
    const auto shots = PanelProcess::programFolder().getParentDirectory().getChildFile ("tests/screenshots");
    shots.createDirectory();

    // Poll the screen: each devicesim change shows within moments.
    auto shotUntil = [&] (const char* name, std::function<bool (const juce::Image&)> condition)
    {
        juce::Image shot;
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            shot = grab (window, shots.getChildFile (name));
            if (shot.isValid() && condition (shot))
                return true;
            juce::Thread::sleep (100);
        }
        return false;
    };

    // Before any device: a grey dot, no thumb at the top of slider 1.
    EXPECT_TRUE (shotUntil ("mainpage_start.png", [] (const juce::Image& s)
                 { return s.getWidth() >= 1008 && count (s, connectionDot, green) == 0; }));

    ASSERT_EQ (run_devicesim (socket, "connect ZR7"), 0);
    ASSERT_EQ (run_devicesim (socket, "wait"), 0);
    ASSERT_EQ (run_devicesim (socket, "set 3 8"), 0);
    EXPECT_TRUE (shotUntil ("mainpage_connected.png", [] (const juce::Image& s)
                 { return count (s, connectionDot, green) > 6 && count (s, topOfSlider1, cyan) > 20; }));

    ASSERT_EQ (run_devicesim (socket, "remove"), 0);
    EXPECT_TRUE (shotUntil ("mainpage_removed.png", [] (const juce::Image& s)
                 { return count (s, connectionDot, green) == 0 && count (s, topOfSlider1, cyan) == 0; }));

    panel.stop();
}
#endif
