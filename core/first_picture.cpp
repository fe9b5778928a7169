#include "core/first_picture.h"
#include <juce_events/juce_events.h>
#include <vector>

namespace
{
    bool waiting = false;
    int waitNumber = 0;   // a time limit ends only the wait it was set for
    std::vector<std::function<void()>> queued;
}

void wait_for_first_picture (int longestWaitMs)
{
    waiting = true;
    juce::Timer::callAfterDelay (longestWaitMs, [number = ++waitNumber]
    {
        if (number == waitNumber)
            first_picture_shown();
    });
}

void run_after_first_picture (std::function<void()> work)
{
    if (waiting)
        queued.push_back (std::move (work));
    else if (work != nullptr)
        work();
}

void first_picture_shown()
{
    if (! std::exchange (waiting, false))
        return;
    for (auto& work : std::exchange (queued, {}))
        if (work != nullptr)
            juce::MessageManager::callAsync (std::move (work));
}
