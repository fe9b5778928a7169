#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "effects/FilterGraph.h"
#include "support/program_folder.h"
#include <optional>

// A throw-away program folder with a vst\ folder, the panel's format manager (VST, then
// internal) and our test plug-ins (tests/plugins) to copy into it.
struct EffectsFixture
{
    EffectsFixture();

    // Copies a built test plug-in ("dp_gain", "dp_midi" ...) into vst\ under its own
    // name (or another); the file in vst\.
    juce::File installPlugin (const juce::String& name, const juce::String& asName = {}) const;
    static juce::File builtPlugin (const juce::String& name);
    static juce::String pluginFileName (const juce::String& name);

    // The description a scan records: the plug-in's own, with "./vst/<file>" as identifier.
    juce::PluginDescription describe (const juce::String& name) const;

    ScopedProgramFolder programFolder;
    juce::AudioPluginFormatManager formats;
};

// A FILTER element as documents hold it, for hand-made documents.
juce::String filterElement (const juce::String& uid, const juce::PluginDescription&, const juce::String& extraAttributes = {},
                            const juce::String& state = {});

// Runs while a modal alert box is up: its title and message, then dismissed. The action
// that shows the box runs inside (the box blocks it).
struct AlertSeen
{
    juce::String title, message;
};
std::optional<AlertSeen> run_and_dismiss_alert (std::function<void()> action);

// Mouse input delivered through a window's peer, as the windowing system delivers it: JUCE
// finds the component under the pointer, counts clicks and runs drags and menus as for a
// user. Positions are in the coordinates of the component given.
class PeerMouse
{
public:
    void move (juce::Component&, juce::Point<int>);
    void press (juce::Component&, juce::Point<int>, bool rightButton = false);
    void dragTo (juce::Component&, juce::Point<int>);   // moves with the button held, in steps
    void release (juce::Component&, juce::Point<int>);
    void click (juce::Component& c, juce::Point<int> p)
    {
        press (c, p);
        release (c, p);
    }
    void doubleClick (juce::Component& c, juce::Point<int> p)
    {
        click (c, p);
        click (c, p);
    }

    // A left-button drag from one point to another, released there.
    void drag (juce::Component& c, juce::Point<int> from, juce::Point<int> to)
    {
        press (c, from);
        dragTo (c, to);
        release (c, to);
    }

    // Events carry their own time stamps (JUCE counts clicks by them): the next event comes
    // this much later.
    void letTimePass (int milliseconds) { time += milliseconds; }

    // Keyboard modifiers held down with the mouse events from now on (ctrl for a click that
    // adds to a selection); none at first.
    void holdKeys (juce::ModifierKeys keys) { keysHeld = keys; }

private:
    void send (juce::Component&, juce::Point<int>, juce::ModifierKeys);
    juce::int64 time = juce::Time::currentTimeMillis();
    juce::ModifierKeys held, keysHeld;
    juce::Point<int> last;
    juce::Component* lastComponent = nullptr;
};

// Right-clicks at a point and chooses the item with that text from the menu that opens
// (an empty text dismisses it). Gives the menu's item texts in order (separators as "-").
juce::StringArray right_click_menu (PeerMouse&, juce::Component&, juce::Point<int>, const juce::String& itemToChoose);
