#include "platform/quit_requests.h"

namespace platform
{
    // Windows asks a program to end with window messages (WM_QUERYENDSESSION at logout), which
    // JUCE already turns into systemRequestedQuit.
    SystemQuitRequests::SystemQuitRequests (std::function<void()> callback) : onRequest (std::move (callback)) {}
    SystemQuitRequests::~SystemQuitRequests() = default;
}
