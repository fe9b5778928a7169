#pragma once
#include <juce_events/juce_events.h>

// The one kind of message components exchange: a command name and one text argument.
// Posted to a component's MessageListener and handled on the message thread.
class my_message : public juce::Message
{
public:
    my_message() = default;
    my_message (const juce::String& cmd, const juce::String& arg = {}) : command (cmd), argument (arg) {}

    void setArgument (const juce::String& arg) { argument = arg; }
    juce::String getArgument() const           { return argument; }

    juce::String command;
    juce::String argument;
};

// Posts a named message to a listener (which may be gone by delivery: then it is dropped).
inline void post_my_message (juce::MessageListener& target, const juce::String& command, const juce::String& argument = {})
{
    target.postMessage (new my_message (command, argument));
}

// Every command components exchange. Handlers compare the command exactly (case-sensitive).
namespace my_message_commands
{
    // device page (from the device event callback, or from nothing)
    inline constexpr const char* hidCallback         = "hid_callback";   // argument: signed event code
    inline constexpr const char* setToHard           = "set to hard";
    inline constexpr const char* setToSoft           = "set to soft";
    // main page (from the device page)
    inline constexpr const char* hardHaveNewPara     = "hard_have_new_para";
    inline constexpr const char* hardHaveNewConnect  = "hard_have_new_connect";
    inline constexpr const char* hardHaveBatteryPara = "hard_have_battery_para";   // argument: "1".."6"
    // main window content
    inline constexpr const char* startSoft           = "start soft";
    inline constexpr const char* stopSoft            = "stop soft";
    // graph editor
    inline constexpr const char* loadDefault         = "load default";      // argument: document path
    inline constexpr const char* loadNewEffect       = "load new effect";   // argument: document path
    inline constexpr const char* unload              = "unload";
    inline constexpr const char* setEffectLabel      = "set effect label";  // argument: label text
    // sound-effect pad
    inline constexpr const char* play                = "play";              // argument: sound name
    inline constexpr const char* stopSoundThread     = "stop sound thread";
    inline constexpr const char* startSoundThread    = "start sound thread";
    inline constexpr const char* refreshButtons      = "refresh buttons";
    inline constexpr const char* reloadAllSounds     = "reload all sounds";
    inline constexpr const char* playPath            = "play_path";         // argument: file path
    inline constexpr const char* stopPlay            = "stop_play";
}

// The JUCE command messages (Component::postCommandMessage) the device page sends the main
// window; MainHostWindow::handleCommandMessage treats any id but showEffectsButton as hide.
namespace main_window_commands
{
    enum : int
    {
        hideEffectsButton = 0,   // device event 1: the device went away
        showEffectsButton = 1    // device event 6: update information arrived
    };
}
