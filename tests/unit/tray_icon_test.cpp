// The notification-area icon: left click brings the window back, right click opens the
// two-item menu, "Exit Panel" removes the icon before the program quits.
#include <gtest/gtest.h>
#include "app/MainHostWindow.h"
#include "app/PluginHostApp.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "app/mytrayicon.h"
#include "effects/PluginWindow.h"
#include "support/device_test_support.h"
#include "support/program_folder.h"

#if JUCE_WINDOWS
#include <windows.h>
#include <shellapi.h>
#endif

namespace
{
    juce::MouseEvent clickWith (juce::Component& target, juce::ModifierKeys mods)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        auto now = juce::Time::getCurrentTime();
        return { source, {}, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, {}, now, 1, false };
    }

    void writeIcon (const ScopedProgramFolder& program)
    {
        juce::Image icon (juce::Image::ARGB, 32, 32, true);
        juce::Graphics (icon).fillAll (juce::Colours::orange);
        juce::FileOutputStream out (program.file ("\\icon.png"));
        juce::PNGImageFormat().writeImageToStream (icon, out);
        out.flush();
    }

    // The open popup menu (it runs modally), or null.
    juce::Component* openMenu()
    {
        return juce::Component::getCurrentlyModalComponent();
    }

    // The menu's items as they are offered to the user (and to a screen reader).
    juce::StringArray menuItems (juce::Component& menu)
    {
        juce::StringArray items;
        for (auto* child : menu.getChildren())
            if (auto* handler = child->getAccessibilityHandler())
                items.add (handler->getTitle());
        return items;
    }

    // A user on the open menu: down to the item with the arrow key, then Return.
    void chooseFromMenu (juce::Component& menu, int itemNumber)
    {
        for (int i = 0; i < itemNumber; ++i)
            menu.keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    // Notes, as a window is deleted, what the quit had done by then.
    struct ClosingWatch : private juce::ComponentListener
    {
        ClosingWatch (juce::Component& window, mytrayicon& icon) : tray (icon) { window.addComponentListener (this); }

        bool closed = false, iconShown = true, quitAsked = true;

    private:
        void componentBeingDeleted (juce::Component& window) override
        {
            closed = true;
            iconShown = tray.hasIcon();
            quitAsked = juce::MessageManager::getInstance()->hasStopMessageBeenSent();
            window.removeComponentListener (this);
        }

        mytrayicon& tray;
    };

#if JUCE_WINDOWS
    // Asks the notification area itself whether it holds the icon: it refuses to modify an
    // icon it does not know.
    bool notificationAreaHolds (const NOTIFYICONDATAW& icon)
    {
        auto probe = icon;
        probe.uFlags = 0;
        return Shell_NotifyIconW (NIM_MODIFY, &probe) != FALSE;
    }
#endif

#if JUCE_WINDOWS
    // EnumThreadWindows' callback: the first visible dialog window (a message box) into `found`.
    BOOL CALLBACK findDialog (HWND window, LPARAM found)
    {
        wchar_t className[16] = {};
        GetClassNameW (window, className, 16);
        if (std::wcscmp (className, L"#32770") != 0 || ! IsWindowVisible (window))
            return TRUE;
        *reinterpret_cast<HWND*> (found) = window;
        return FALSE;
    }
#endif

    // Closes the message box once it is up, as a user would with its OK button, and notes its
    // title: the system's own box on Windows (native message boxes are on), JUCE's elsewhere.
    struct MessageBoxCloser : private juce::Timer
    {
        MessageBoxCloser() { startTimer (20); }
        ~MessageBoxCloser() override { stopTimer(); }

        juce::String title;

    private:
        void timerCallback() override
        {
#if JUCE_WINDOWS
            HWND box = nullptr;
            EnumThreadWindows (GetCurrentThreadId(), findDialog, (LPARAM) &box);
            if (box == nullptr)
                return;
            wchar_t text[64] = {};
            GetWindowTextW (box, text, 64);
            title = juce::String (text);
            PostMessageW (box, WM_COMMAND, IDOK, 0);
#else
            auto* box = juce::ModalComponentManager::getInstance()->getModalComponent (0);
            if (box == nullptr)
                return;
            title = box->getName();
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
#endif
            stopTimer();
        }
    };

    struct TrayFixture : public ::testing::Test
    {
        void SetUp() override
        {
            writeIcon (program);
            app = std::make_unique<PluginHostApp>();
            app->initialise ({});
        }
        void TearDown() override
        {
            app->shutdown();
            app.reset();
        }

        ScopedProgramFolder program;
        std::unique_ptr<PluginHostApp> app;
    };
}

TEST_F (TrayFixture, LeftClickShowsTheHiddenWindow)
{
    auto& window = *app->mainWindow;
    auto& tray = *app->trayIcon;

    window.closeButtonPressed();
    tray.mouseDown (clickWith (tray, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (window.isVisible());

    // Shown already: a click changes nothing.
    tray.mouseDown (clickWith (tray, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (window.isVisible());
}

TEST_F (TrayFixture, RightClickOpensTheMenuShortlyAfter)
{
    auto& tray = *app->trayIcon;
    auto modals = [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); };

    tray.mouseDown (clickWith (tray, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (modals(), 0);   // not yet: the menu opens from the timer
    ASSERT_TRUE (run_until ([&] { return modals() > 0; }, 2000));

    // Dismissed without a choice: nothing happens.
    juce::PopupMenu::dismissAllActiveMenus();
    run_until ([&] { return modals() == 0; }, 2000);
    EXPECT_TRUE (app->mainWindow->isVisible());
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
}

TEST_F (TrayFixture, AboutBoxIsModalWithItsTitle)
{
    english_ui = 0;
    MessageBoxCloser closer;
    mytrayicon::menuItemChosen (1, app->trayIcon);
    EXPECT_EQ (closer.title, juce::String::fromUTF8 ("关于"));
}

TEST (TrayExit, ExitRemovesTheIconAndQuits)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // Quitting ends the message loop for good, so this runs in a process of its own.
    EXPECT_EXIT ({
        ScopedProgramFolder program;
        writeIcon (program);

        PluginHostApp app;
        app.initialise ({});
        bool hadIcon = app.trayIcon->hasIcon();
        mytrayicon::menuItemChosen (2, app.trayIcon);
        bool ok = hadIcon && ! app.trayIcon->hasIcon()
               && juce::MessageManager::getInstance()->hasStopMessageBeenSent();
        app.shutdown();
        _exit (ok ? 0 : 1);
    }, ::testing::ExitedWithCode (0), "");
}

namespace
{
    // The whole way a user quits, in one run: the device connected, a plug-in window open,
    // a right click on the icon, "Exit Panel" chosen from the menu, then the shutdown. Each
    // problem is written to the standard error; the result is the process's exit code.
    int quitThroughTheTrayMenu()
    {
        juce::StringArray problems;
        auto check = [&] (bool ok, const juce::String& what)
        {
            if (! ok)
                problems.add (what);
        };

        ScopedProgramFolder program;
        writeIcon (program);
        program.writeSettings ("[pset]\r\nlanguage=0\r\n");
        SimulatedDeviceLibrary::installInto (program, SimulatedDeviceLibrary::built());
        SimulatedDeviceLibrary sim (program.folder());
        sim.reset();

        PluginHostApp app;
        app.initialise ({});
        sim.connect ("ZR7");
        settle_device_events (sim);
        const auto deviceBlock = sim.deviceBlock();
        auto& tray = *app.trayIcon;
        check (tray.hasIcon(), "no icon after start");
#if JUCE_WINDOWS
        const auto nativeIcon = *static_cast<const NOTIFYICONDATAW*> (tray.getNativeHandle());
        check (notificationAreaHolds (nativeIcon), "the notification area does not hold the icon");
#endif

        // A plug-in's window open, as the graph page opens one.
        juce::AudioProcessorGraph graph;
        using IO = juce::AudioProcessorGraph::AudioGraphIOProcessor;
        auto node = graph.addNode (std::make_unique<IO> (IO::audioInputNode));
        juce::Component::SafePointer<juce::Component> plugin = PluginWindow::openWindowFor (node, kindGeneric);
        check (plugin != nullptr, "no plug-in window");
        std::unique_ptr<ClosingWatch> atClose;
        if (plugin != nullptr)
            atClose = std::make_unique<ClosingWatch> (*plugin, tray);

        tray.mouseDown (clickWith (tray, juce::ModifierKeys::rightButtonModifier));
        const auto menuOpen = [] { return openMenu() != nullptr; };
        check (run_until (menuOpen, 5000), "no menu after the right click");
        if (auto* menu = openMenu())
        {
            const juce::StringArray expected = english_ui ? juce::StringArray ("About Panel", "Exit Panel")
                                                          : juce::StringArray (juce::String::fromUTF8 ("关于面板"),
                                                                               juce::String::fromUTF8 ("退出面板"));
            check (menuItems (*menu) == expected, "menu: " + menuItems (*menu).joinIntoString (", "));
            chooseFromMenu (*menu, 2);
        }
        const auto quitAsked = [] { return juce::MessageManager::getInstance()->hasStopMessageBeenSent(); };
        check (run_until (quitAsked, 5000), "no quit after \"Exit Panel\"");

        // The icon went first, then the plug-in windows, then the quit was asked for. JUCE
        // holds no native icon any more: on Windows it sends NIM_DELETE only as it drops it
        // (Wine would also clean up after a window that is simply destroyed, Windows does not).
        check (! tray.hasIcon(), "the icon is still there");
        check (tray.getNativeHandle() == nullptr, "JUCE still holds its native icon");
#if JUCE_WINDOWS
        check (! notificationAreaHolds (nativeIcon), "the notification area still holds the icon");
#endif
        check (plugin == nullptr && openPluginWindows.isEmpty(), "a plug-in window is still open");
        check (atClose != nullptr && atClose->closed && ! atClose->iconShown && ! atClose->quitAsked,
               "the plug-in window closed before the icon went, or after the quit");
        check (sim.sendCount() == 0, "sent before the shutdown");

        // The shutdown leaves the device in software mode, then in hardware mode.
        app.shutdown();
        check (sim.sendCount() == 2, "sends at exit: " + juce::String (sim.sendCount()));
        auto first = sim.sentBlock (0), second = sim.sentBlock (1);
        check (first.size() == 27 && first[11] == 0 && second.size() == 27 && second[11] == 1, "hardwareMode not 0 then 1");
        if (first.size() == 27)
            first[11] = deviceBlock[11];
        check (first == deviceBlock, "the exit send is not the device's block");

        for (auto& p : problems)
            std::fprintf (stderr, "%s\n", p.toRawUTF8());
        std::fflush (stderr);
        return problems.isEmpty() ? 0 : 1;
    }
}

TEST (TrayExit, ExitPanelFromTheMenuWithAConnectedDevice)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // Quitting ends the message loop for good, so this runs in a process of its own.
    EXPECT_EXIT (_exit (quitThroughTheTrayMenu()), ::testing::ExitedWithCode (0), "");
}
