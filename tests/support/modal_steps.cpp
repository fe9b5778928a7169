#include "support/modal_steps.h"

bool run_with_modal_steps (std::function<void()> action, std::vector<std::function<bool()>> steps, int timeoutMs)
{
    struct Stepper : juce::Timer
    {
        std::vector<std::function<bool()>>& steps;
        size_t next = 0;
        std::vector<bool> running;
        juce::uint32 giveUpAt;
        bool gaveUp = false;

        const juce::uint32 timeoutMs;

        Stepper (std::vector<std::function<bool()>>& s, int timeout)
            : steps (s), running (s.size(), false), timeoutMs ((juce::uint32) timeout)
        {
            giveUpAt = juce::Time::getMillisecondCounter() + timeoutMs;
            startTimer (20);
        }

        void timerCallback() override
        {
            if (next < steps.size() && juce::Time::getMillisecondCounter() > giveUpAt)
            {
                gaveUp = true;
                next = steps.size();
                stopTimer();
                while (auto* modal = juce::Component::getCurrentlyModalComponent())
                    modal->exitModalState (0);
                return;
            }

            if (next >= steps.size())
            {
                stopTimer();
                return;
            }

            // A step may open a modal window (a click that shows a box) and stay inside its
            // loop, where the timer keeps running: the following steps get their turn then,
            // and answer it.
            const auto index = next;
            if (running[index])
                return;
            running[index] = true;
            ++next;
            const bool done = steps[index]();
            running[index] = false;
            if (done)
                giveUpAt = juce::Time::getMillisecondCounter() + timeoutMs;   // the next step's own time
            else if (next == index + 1)
                next = index;   // nothing happened since: try it again
        }
    } stepper (steps, timeoutMs);

    action();

    // Steps meant for after the action (the last ones) still get their turn; the stepper
    // gives up on one that does not succeed in time.
    while (stepper.next < steps.size() && ! stepper.gaveUp)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    return ! stepper.gaveUp && stepper.next >= steps.size();
}

bool press_alert_button (const juce::String& buttonText)
{
    auto* alert = modal_of_type<juce::AlertWindow>();
    if (alert == nullptr)
        return false;
    auto* button = find_descendant<juce::TextButton> (*alert, [&] (juce::TextButton& b)
                                                      { return b.getButtonText() == buttonText; });
    if (button == nullptr)
        return false;
    button->triggerClick();
    return true;
}

bool read_alert (AlertText& seen)
{
    auto* alert = modal_of_type<juce::AlertWindow>();
    if (alert == nullptr)
        return false;
    // The box's one label (kept for screen readers) holds "<title>. <message>".
    seen.title = alert->getName();
    for (auto* child : alert->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            seen.message = label->getText().fromFirstOccurrenceOf (alert->getName() + ". ", false, false);
    return true;
}
