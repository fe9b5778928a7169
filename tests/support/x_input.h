#pragma once
// Real user input for in-process GUI tests: pointer and keyboard events made by the X server
// itself (xdotool, XTEST), so they reach the components through the same path as a user's.
// Run such tests on an X server of their own (tests/support/own_display.sh).
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Runs xdotool with these arguments and waits for it; false when it failed.
bool xdotool (const juce::StringArray& arguments);

// A left click in the middle of a component that is on the screen. The events are queued at
// the X server when this returns; the message loop delivers them.
void x_click (juce::Component& component);
// A left click at a screen point.
void x_click_at (juce::Point<int> screenPoint);
// Key presses in xdotool's names ("ctrl+shift+a", "KP_3", "Escape"), to the focused window.
void x_keys (const juce::String& keys);

// Steps that run inside a modal loop the test is about to start (an alert box, a menu, a
// dialog): each step is polled on the message thread until it reports done, then the next
// one runs. Keep the object alive until the modal loop has ended. A step that is not done
// within 20 seconds, or a modal loop still running 20 seconds after the last step, fails the
// test and ends the modal loops, so the test can go on.
class ModalScript : private juce::Timer
{
public:
    using Step = std::function<bool()>;
    explicit ModalScript (std::vector<Step> steps);
    ~ModalScript() override;

    bool finished() const { return next >= steps.size(); }

    // Common steps.
    static Step waitFor (std::function<bool()> condition);
    static Step act (std::function<void()> action);

private:
    void timerCallback() override;
    std::vector<Step> steps;
    size_t next = 0;
    juce::uint32 stepStarted;
};

// The component that runs the innermost modal loop now, as that type (null otherwise).
template <typename T>
T* modal_component()
{
    return dynamic_cast<T*> (juce::Component::getCurrentlyModalComponent());
}

// The first child (at any depth) of a component that is of type T and passes the test.
template <typename T>
T* find_child (juce::Component& parent, std::function<bool (T&)> test = {})
{
    for (auto* child : parent.getChildren())
    {
        if (auto* t = dynamic_cast<T*> (child))
            if (! test || test (*t))
                return t;
        if (auto* found = find_child<T> (*child, test))
            return found;
    }
    return nullptr;
}
