#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // A Windows critical section: the thread that holds it may enter it again.
    class ReentrantLock
    {
    public:
        void enter() const noexcept { section.enter(); }
        void exit() const noexcept  { section.exit(); }

    private:
        juce::CriticalSection section;   // re-entrant on every platform JUCE supports
    };
}
