#pragma once
// The graph page as a user meets it: on screen in a window that hosts it as the main window
// does, on a throw-away program folder with our test plug-ins at hand.
#include <gtest/gtest.h>
#include "support/effects_test_support.h"
#include "support/modal_steps.h"
#include "effects/GraphDocumentComponent.h"
#include "effects/GraphEditorPanel.h"
#include "effects/plugin_list.h"

// A top-level window that may hold the graph page (the main window is one).
class GraphPageHost : public juce::Component,
                      public GraphPageHostWindow
{
};

class GraphPageTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The page on screen at 600 × 765 (the size of its background picture).
    void openPage();
    void closePage();

    plugin_list& column() { return *page->getPluginList(); }

    // A user's click in the middle of a component on screen.
    void click (juce::Component& c) { mouse.click (c, c.getLocalBounds().getCentre()); }

    // Until the scan thread has ended and the column shows it; false on time-out.
    bool waitForScanEnd (int timeoutMs = 30000);

    // How many rows the list box shows (its content height over the row height).
    int rowsShown();

    // The graph's nodes by processor name.
    juce::StringArray nodeNames() const;

    EffectsFixture effects;
    juce::AudioDeviceManager devices;
    GraphPageHost host;
    std::unique_ptr<GraphDocumentComponent> page;
    PeerMouse mouse;
};

// A key press delivered through a component's window as the windowing system delivers it
// (to the focused component, then up its parents).
void press_key (juce::Component& onScreen, const juce::KeyPress& key);
// Characters typed into the focused component of a window.
void type_text (juce::Component& onScreen, const juce::String& text);

// Keys typed on the test's own X server's keyboard as a user types them (xdotool, written
// as it writes them: "ctrl+shift+l"). They go to the window that has the keyboard focus.
void type_on_keyboard (const juce::String& keys);
