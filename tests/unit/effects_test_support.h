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
struct AlertSeen { juce::String title, message; };
std::optional<AlertSeen> run_and_dismiss_alert (std::function<void()> action);
