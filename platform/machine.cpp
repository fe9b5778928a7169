#include "platform/machine.h"
#include <atomic>

namespace platform
{
    // The system's own answer (platform/win, platform/linux).
    bool system_says_administrator();

    namespace
    {
        std::atomic<int> administratorAnswer { -1 }, sixtyFourBitAnswer { -1 };
    }

    bool user_is_administrator()
    {
        const int answer = administratorAnswer.load();
        return answer >= 0 ? answer != 0 : system_says_administrator();
    }

    bool windows_is_64bit()
    {
        const int answer = sixtyFourBitAnswer.load();
        return answer >= 0 ? answer != 0 : juce::SystemStats::isOperatingSystem64Bit();
    }

    void set_administrator_for_testing (int answer)
    {
        administratorAnswer = answer;
    }

    void set_64bit_windows_for_testing (int answer)
    {
        sixtyFourBitAnswer = answer;
    }
}
