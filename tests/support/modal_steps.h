#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

// A user's answers to the modal windows an action opens (dialogs, boxes, file choosers):
// the action runs, blocked in its modal loop, while the steps run one after another from a
// timer, each retried every 20 ms until it returns true. If a step does not succeed within
// the time given (counted from the step before it), every modal window is closed (so the action returns) and the result is
// false: a test fails instead of hanging.
bool run_with_modal_steps (std::function<void()> action, std::vector<std::function<bool()>> steps, int timeoutMs = 20000);

// The innermost modal component, if it is (or lies in) a T.
template <typename T>
T* modal_of_type()
{
    auto* modal = juce::Component::getCurrentlyModalComponent();
    if (auto* t = dynamic_cast<T*> (modal))
        return t;
    return modal != nullptr ? modal->findParentComponentOfClass<T>() : nullptr;
}

// The first component of type T under `root` (depth first) that the predicate accepts.
template <typename T>
T* find_descendant (juce::Component& root, std::function<bool (T&)> accept = nullptr)
{
    for (auto* child : root.getChildren())
    {
        if (auto* t = dynamic_cast<T*> (child); t != nullptr && (accept == nullptr || accept (*t)))
            return t;
        if (auto* found = find_descendant<T> (*child, accept))
            return found;
    }
    return nullptr;
}

// The button of a modal alert box with that text, pressed as a user presses it; false while
// no such box is up.
bool press_alert_button (const juce::String& buttonText);

// The title and message of the alert box that is up, if one is.
struct AlertText
{
    juce::String title, message;
};
bool read_alert (AlertText& seen);
