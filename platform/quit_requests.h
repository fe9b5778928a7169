#pragma once
#include <juce_core/juce_core.h>
#include <functional>

namespace platform
{
    // The system asking the program to end, delivered as one call on the message thread for
    // as long as this object lives, so the program quits by its ordinary path (tray icon
    // removed, settings saved, the device left in hardware mode).
    //
    // Linux: SIGTERM and SIGHUP (what a session logout or `kill` sends), which otherwise end
    // the process at once without any of that. A second one while the first is still being
    // handled ends the process at once, so a quit that hangs can still be ended. Windows: the
    // system's requests are window messages that JUCE already turns into systemRequestedQuit,
    // so nothing is needed.
    class SystemQuitRequests
    {
    public:
        explicit SystemQuitRequests (std::function<void()> onRequest);
        ~SystemQuitRequests();

    private:
        std::function<void()> onRequest;
        JUCE_DECLARE_NON_COPYABLE (SystemQuitRequests)
    };
}
