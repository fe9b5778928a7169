#include "support/x_input.h"

bool xdotool (const juce::StringArray& arguments)
{
    juce::ChildProcess tool;
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    if (! tool.start (command, 0))
        return false;
    return tool.waitForProcessToFinish (10000) && tool.getExitCode() == 0;
}

void x_click_at (juce::Point<int> p)
{
    xdotool ({ "mousemove", "--sync", juce::String (p.x), juce::String (p.y), "click", "1" });
}

void x_click (juce::Component& component)
{
    x_click_at (component.getScreenBounds().getCentre());
}

void x_keys (const juce::String& keys)
{
    juce::StringArray arguments { "key", "--delay", "40" };
    arguments.addTokens (keys, " ", {});
    xdotool (arguments);
}

ModalScript::ModalScript (std::vector<Step> s) : steps (std::move (s))
{
    startTimer (20);
}

ModalScript::~ModalScript()
{
    stopTimer();
}

void ModalScript::timerCallback()
{
    // A step may itself run the message loop (a click waits for nothing, but its handler
    // may open another modal loop): never re-enter.
    stopTimer();
    while (next < steps.size() && steps[next]())
        ++next;
    if (next < steps.size())
        startTimer (20);
}

ModalScript::Step ModalScript::waitFor (std::function<bool()> condition)
{
    return condition;
}

ModalScript::Step ModalScript::act (std::function<void()> action)
{
    return [action] { action(); return true; };
}
