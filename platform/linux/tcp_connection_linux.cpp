#include "platform/tcp_connection.h"
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo (host.toRawUTF8(), juce::String (port).toRawUTF8(), &hints, &found) != 0 || found == nullptr)
        return false;

    const int fd = ::socket (found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
    if (fd < 0)
    {
        freeaddrinfo (found);
        return false;
    }
    {
        std::lock_guard<std::mutex> l (handleLock);
        socketHandle = fd;
    }
    const int r = ::connect (fd, found->ai_addr, found->ai_addrlen);
    freeaddrinfo (found);

    if (r != 0)
    {
        if (errno != EINPROGRESS || waitWritable (timeoutMs) != Wait::ready)
        {
            close();
            return false;
        }
        int error = 0;
        socklen_t length = sizeof (error);
        if (getsockopt (fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        {
            close();
            return false;
        }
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

        pollfd p { socketHandle, (short) (forWriting ? POLLOUT : POLLIN), 0 };
        const int r = ::poll (&p, 1, juce::jmin (sliceMs, timeoutMs - elapsed));
        if (r < 0 && errno != EINTR)
            return Wait::failed;
        if (r > 0)
            return isAborted() ? Wait::aborted : Wait::ready;   // errors and hang-ups show in the next read
    }
}

void TcpConnection::abort()
{
    aborted = true;
    std::lock_guard<std::mutex> l (handleLock);
    if (socketHandle >= 0)
        ::shutdown (socketHandle, SHUT_RDWR);
}

void TcpConnection::close()
{
    std::lock_guard<std::mutex> l (handleLock);
    if (socketHandle >= 0)
        ::close (socketHandle);
    socketHandle = -1;
}
}
