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
