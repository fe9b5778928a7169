// The real deskpanel's main page, driven from outside with devicesim and checked on screen.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "support/panel_process.h"

#if ! JUCE_WINDOWS   // devicesim talks to the panel over a local socket (not on the Windows build)
#include <cstdlib>

namespace
{
    const juce::File programDir (DESKPANEL_PROGRAM_DIR);

    // The program with its skin in a folder of its own, so the run changes no file of the build.
    struct ProgramCopy
    {
        ProgramCopy() : root (juce::File::createTempFile ("deskpanel-mainpage"))
        {
            root.createDirectory();
            for (auto* name : { "deskpanel", "libtarvolink.so", "icon.png", "current_version.txt" })
                programDir.getChildFile (name).copyFileTo (root.getChildFile (name));
            root.getChildFile ("deskpanel").setExecutePermission (true);
            programDir.getChildFile ("ui").copyDirectoryTo (root.getChildFile ("ui"));
            root.getChildFile ("setting").createDirectory();
            root.getChildFile ("setting/set.ini").replaceWithText ("[pset]\r\nlanguage=0\r\n");
        }
        ~ProgramCopy() { root.deleteRecursively(); }
        juce::File root;
    };

    struct ScopedVariable
    {
        ScopedVariable (const char* n, const juce::String& value) : name (n)
        {
            if (auto* old = std::getenv (n))
                previous = old, hadValue = true;
            setenv (n, value.toRawUTF8(), 1);
        }
        ~ScopedVariable()
        {
            if (hadValue)
                setenv (name, previous.c_str(), 1);
            else
                unsetenv (name);
        }
        const char* name;
        std::string previous;
        bool hadValue = false;
    };

    int devicesim (const juce::String& socket, const juce::String& command)
    {
        juce::StringArray args { programDir.getChildFile ("devicesim").getFullPathName(), "--socket", socket };
        args.addTokens (command, " ", "");
        juce::ChildProcess p;
        if (! p.start (args))
            return -100;
        p.readAllProcessOutput();
        p.waitForProcessToFinish (10000);
        return (int) p.getExitCode();
    }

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
    ProgramCopy program;
    const auto socket = program.root.getChildFile ("sim.sock").getFullPathName();
    const ScopedVariable s1 ("DESKPANEL_SIM_SOCKET", socket);
    const ScopedVariable s2 ("DESKPANEL_SIM_AUTOCONNECT", "0");
    const ScopedVariable s3 ("LANG", "en_US.UTF-8");
    const ScopedVariable s4 ("LC_ALL", "en_US.UTF-8");

    juce::ChildProcess panel;
    ASSERT_TRUE (panel.start (juce::StringArray { program.root.getChildFile ("deskpanel").getFullPathName() }, 0));
    ASSERT_TRUE (wait_for_visible_window ("tarvoPanel", true));
    const auto window = visible_windows_named ("tarvoPanel")[0];
    const auto shots = programDir.getParentDirectory().getChildFile ("tests/screenshots");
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

    ASSERT_EQ (devicesim (socket, "connect ZR7"), 0);
    ASSERT_EQ (devicesim (socket, "wait"), 0);
    ASSERT_EQ (devicesim (socket, "set 3 8"), 0);
    EXPECT_TRUE (shotUntil ("mainpage_connected.png", [] (const juce::Image& s)
                 { return count (s, connectionDot, green) > 6 && count (s, topOfSlider1, cyan) > 20; }));

    ASSERT_EQ (devicesim (socket, "remove"), 0);
    EXPECT_TRUE (shotUntil ("mainpage_removed.png", [] (const juce::Image& s)
                 { return count (s, connectionDot, green) == 0 && count (s, topOfSlider1, cyan) == 0; }));

    panel.kill();
}
#endif
