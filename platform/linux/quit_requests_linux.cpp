#include "platform/quit_requests.h"
#include <juce_events/juce_events.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{
    namespace
    {
        // The signal handler may only write to a pipe; the message loop watches its other end.
        int signalPipe[2] = { -1, -1 };
        volatile sig_atomic_t requestPending = 0;
        constexpr int quitSignals[] = { SIGTERM, SIGHUP };

        void onQuitSignal (int signalNumber)
        {
            if (requestPending != 0)
            {
                // Asked again while the quit is still under way: end as the signal would have.
                std::signal (signalNumber, SIG_DFL);
                std::raise (signalNumber);
                return;
            }
            requestPending = 1;
            const auto savedErrno = errno;
            const char byte = (char) signalNumber;
            (void) ! write (signalPipe[1], &byte, 1);
            errno = savedErrno;
        }

        void setHandler (void (*handler) (int))
        {
            struct sigaction action
            {
            };
            action.sa_handler = handler;
            sigemptyset (&action.sa_mask);
            action.sa_flags = SA_RESTART;
            for (auto s : quitSignals)
                sigaction (s, &action, nullptr);
        }
    }

    SystemQuitRequests::SystemQuitRequests (std::function<void()> callback) : onRequest (std::move (callback))
    {
        if (signalPipe[0] < 0 && pipe2 (signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;

        requestPending = 0;
        juce::LinuxEventLoop::registerFdCallback (signalPipe[0], [this] (int fd)
                                                  {
        char drained[16];
        while (read (fd, drained, sizeof (drained)) > 0)
        {
        }
        if (onRequest != nullptr)
            onRequest(); });
        setHandler (onQuitSignal);
    }

    SystemQuitRequests::~SystemQuitRequests()
    {
        if (signalPipe[0] < 0)
            return;
        setHandler (SIG_DFL);
        juce::LinuxEventLoop::unregisterFdCallback (signalPipe[0]);
    }
}
