#include "core/first_picture.h"
#include "core/process_globals.h"
#include <juce_events/juce_events.h>
#include <vector>

namespace
{
    bool waiting = false;
    std::vector<std::function<void()>> queued;

    // Ends the wait when the first picture is late. Made once and never deleted: a program that
    // ends before it fires must not leave a timer behind the message loop's back.
    struct WaitLimit : public juce::Timer
    {
        void timerCallback() override
        {
            first_picture_shown();
        }
    };
    WaitLimit* waitLimit = nullptr;
}

void wait_for_first_picture (int longestWaitMs)
{
    waiting = true;
    if (waitLimit == nullptr)
        waitLimit = never_deleted<WaitLimit>();
    waitLimit->startTimer (longestWaitMs);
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
    if (waitLimit != nullptr)
        waitLimit->stopTimer();
    if (! std::exchange (waiting, false))
        return;
    for (auto& work : std::exchange (queued, {}))
        if (work != nullptr)
            juce::MessageManager::callAsync (std::move (work));
}
