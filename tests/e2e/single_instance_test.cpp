// Two real processes: a second start ends at once and brings the running panel's
// window back, in either language.
#include <gtest/gtest.h>
#include "support/panel_process.h"

TEST (SingleInstance, SecondStartEndsAndShowsTheRunningWindow)
{
    struct Case { const char* lang; const char* title; };
    const Case cases[] = { { "zh_CN.UTF-8", "塔沃控制面板" }, { "en_US.UTF-8", "tarvoPanel" } };

    for (auto& c : cases)
    {
        setenv ("LANG", c.lang, 1);
        auto title = juce::String::fromUTF8 (c.title);

        PanelProcess first;
        ASSERT_TRUE (first.start());
        ASSERT_TRUE (wait_for_visible_window (title, true)) << c.lang;

        // The title bar's close button only hides the window.
        ASSERT_EQ (visible_windows_named (title).size(), 1);
        ASSERT_TRUE (hide_panel_window (title)) << c.lang;
        EXPECT_TRUE (first.isRunning());

        PanelProcess second;
        ASSERT_TRUE (second.start ({ "--some", "args" }));
        // A start takes seconds on a loaded machine; a second start that stays would never end.
        EXPECT_EQ (second.waitForExit (60000), 0) << c.lang;
        EXPECT_TRUE (wait_for_visible_window (title, true)) << c.lang;
        EXPECT_EQ (visible_windows_named (title).size(), 1);
        EXPECT_TRUE (first.isRunning());
    }
}
