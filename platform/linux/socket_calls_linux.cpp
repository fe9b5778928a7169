#include "platform/socket_calls.h"
#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::socket_calls
{
    int start_connect (const juce::String& host, int port, bool& inProgress)
    {
        addrinfo hints {};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo (host.toRawUTF8(), juce::String (port).toRawUTF8(), &hints, &found) != 0 || found == nullptr)
            return -1;

        int fd = ::socket (found->ai_family, found->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, found->ai_protocol);
        if (fd >= 0 && ::connect (fd, found->ai_addr, found->ai_addrlen) != 0)
        {
            inProgress = errno == EINPROGRESS;
            if (! inProgress)
            {
                ::close (fd);
                fd = -1;
            }
        }
        freeaddrinfo (found);
        return fd;
    }

    int wait (int handle, bool forWriting, int timeoutMs)
    {
        pollfd p { handle, (short) (forWriting ? POLLOUT : POLLIN), 0 };
        const int r = ::poll (&p, 1, timeoutMs);
        return r < 0 ? (errno == EINTR ? 0 : -1) : r;
    }

    bool connected (int handle)
    {
        int error = 0;
        socklen_t length = sizeof (error);
        return getsockopt (handle, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }

    void shut_down (int handle) { ::shutdown (handle, SHUT_RDWR); }
    void close (int handle) { ::close (handle); }
}
