#include "core/first_picture.h"
#include <juce_events/juce_events.h>
#include <vector>

namespace
{
    bool waiting = false;
    std::vector<std::function<void()>> queued;
}

void wait_for_first_picture()
{
    waiting = true;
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
