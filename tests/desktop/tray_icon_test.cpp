// The notification-area icon: left click brings the window back, right click opens the
// two-item menu, "Exit Panel" removes the icon before the program quits.
#include <gtest/gtest.h>
#include "app/MainHostWindow.h"
#include "app/PluginHostApp.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "app/mytrayicon.h"
#include "support/program_folder.h"

namespace
{
    juce::MouseEvent clickWith (juce::Component& target, juce::ModifierKeys mods)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        auto now = juce::Time::getCurrentTime();
        return { source, {}, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, {}, now, 1, false };
    }

    struct TrayFixture : public ::testing::Test
    {
        void SetUp() override
        {
            juce::Image icon (juce::Image::ARGB, 32, 32, true);
            juce::Graphics (icon).fillAll (juce::Colours::orange);
            juce::FileOutputStream out (program.file ("\\icon.png"));
            juce::PNGImageFormat().writeImageToStream (icon, out);
            out.flush();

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
    // Opening it makes a window and loads the menu's fonts: seconds on a loaded machine.
    ASSERT_TRUE (run_until ([&] { return modals() > 0; }, 30000));

    // Dismissed without a choice: nothing happens.
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (run_until ([&] { return modals() == 0; }, 30000));
    EXPECT_TRUE (app->mainWindow->isVisible());
    EXPECT_FALSE (juce::MessageManager::getInstance()->hasStopMessageBeenSent());
}

TEST_F (TrayFixture, AboutBoxIsModalWithItsTitle)
{
    english_ui = 0;
    // Looks from inside the box's modal loop, as soon as the box is there (which takes a
    // while on a loaded machine), and closes it.
    struct BoxCloser : juce::Timer
    {
        void timerCallback() override
        {
            auto& modals = *juce::ModalComponentManager::getInstance();
            if (auto* box = modals.getModalComponent (0))
            {
                stopTimer();
                shownTitle = box->getName();
                modals.cancelAllModalComponents();
            }
        }
        juce::String shownTitle;
    } closer;
    closer.startTimer (50);
    mytrayicon::menuItemChosen (1, app->trayIcon);
    const auto shownTitle = closer.shownTitle;
    EXPECT_EQ (shownTitle, juce::String::fromUTF8 ("关于"));
}

TEST (TrayExit, ExitRemovesTheIconAndQuits)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    // Quitting ends the message loop for good, so this runs in a process of its own.
    EXPECT_EXIT ({
        ScopedProgramFolder program;
        juce::Image icon (juce::Image::ARGB, 16, 16, true);
        juce::Graphics (icon).fillAll (juce::Colours::orange);
        juce::FileOutputStream out (program.file ("\\icon.png"));
        juce::PNGImageFormat().writeImageToStream (icon, out);
        out.flush();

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
