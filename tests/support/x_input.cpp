#include "support/x_input.h"
#include <gtest/gtest.h>

bool xdotool (const juce::StringArray& arguments)
{
    juce::ChildProcess tool;
    juce::StringArray command { "xdotool" };
    command.addArray (arguments);
    if (! tool.start (command, 0))
        return false;
    return tool.waitForProcessToFinish (10000) && tool.getExitCode() == 0;
}

namespace
{
    // Runs the message loop until the program has taken in the mouse button's new state (the
    // X server's event has reached the window), or five seconds have passed.
    void wait_for_button_state (bool down)
    {
        auto end = juce::Time::getMillisecondCounter() + 5000;
        while (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() != down
               && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
}

void x_click_at (juce::Point<int> p)
{
    // As a hand does it: onto the target, a moment for the window to see the pointer arrive,
    // then a press held for a tenth of a second once the window has seen it (JUCE's menus
    // look at the button's state on a timer, and a press shorter than its beat goes unseen;
    // on a loaded machine the press can reach the window late, with the release right
    // behind it). (xdotool's --sync would wait for ever when the pointer is there already.)
    xdotool ({ "mousemove", juce::String (p.x), juce::String (p.y) });
    for (int i = 0; i < 100 && juce::Desktop::getMousePosition() != p; ++i)
        juce::Thread::sleep (10);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (80);
    xdotool ({ "mousedown", "1" });
    wait_for_button_state (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    xdotool ({ "mouseup", "1" });
    wait_for_button_state (false);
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

ModalScript::ModalScript (std::vector<Step> s) : steps (std::move (s)), stepStarted (juce::Time::getMillisecondCounter())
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
    {
        ++next;
        stepStarted = juce::Time::getMillisecondCounter();
    }

    // Done: the modal loops the steps were for should end by themselves.
    if (next >= steps.size() && juce::Component::getCurrentlyModalComponent() == nullptr)
        return;

    if (juce::Time::getMillisecondCounter() - stepStarted > 20000)
    {
        if (next < steps.size())
            ADD_FAILURE() << "step " << next << " of a modal script was not done in time";
        else
            ADD_FAILURE() << "a modal loop did not end after the last step of its script";
        next = steps.size();
        while (auto* modal = juce::Component::getCurrentlyModalComponent())
        {
            modal->exitModalState (0);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }
        return;
    }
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
