#include "platform/tcp_connection.h"
#include "platform/socket_calls.h"

namespace platform
{
    namespace
    {
        // The longest a wait goes without looking at the abort flag.
        constexpr int sliceMs = 50;
    }

    TcpConnection::TcpConnection() = default;

    TcpConnection::~TcpConnection()
    {
        close();
    }

    bool TcpConnection::connect (const juce::String& host, int port, int timeoutMs)
    {
        close();
        if (isAborted())
            return false;

        bool inProgress = false;
        const int handle = socket_calls::start_connect (host, port, inProgress);
        if (handle == -1)
            return false;
        {
            std::lock_guard<std::mutex> l (handleLock);
            socketHandle = handle;
        }
        if (inProgress && (waitWritable (timeoutMs) != Wait::ready || ! socket_calls::connected (handle)))
        {
            close();
            return false;
        }
        return ! isAborted();
    }

    TcpConnection::Wait TcpConnection::waitReadable (int timeoutMs) { return waitFor (false, timeoutMs); }
    TcpConnection::Wait TcpConnection::waitWritable (int timeoutMs) { return waitFor (true, timeoutMs); }

    TcpConnection::Wait TcpConnection::waitFor (bool forWriting, int timeoutMs)
    {
        const auto start = juce::Time::getMillisecondCounter();
        for (;;)
        {
            if (isAborted())
                return Wait::aborted;
            const int elapsed = (int) (juce::Time::getMillisecondCounter() - start);
            if (elapsed >= timeoutMs)
                return Wait::timedOut;

            const int r = socket_calls::wait (socketHandle, forWriting, juce::jmin (sliceMs, timeoutMs - elapsed));
            if (r < 0)
                return Wait::failed;
            if (r > 0)
                return isAborted() ? Wait::aborted : Wait::ready;   // errors and hang-ups show in the next read
        }
    }

    void TcpConnection::abort()
    {
        aborted = true;
        std::lock_guard<std::mutex> l (handleLock);
        if (socketHandle != -1)
            socket_calls::shut_down (socketHandle);
    }

    void TcpConnection::close()
    {
        std::lock_guard<std::mutex> l (handleLock);
        if (socketHandle != -1)
            socket_calls::close (socketHandle);
        socketHandle = -1;
    }
}
