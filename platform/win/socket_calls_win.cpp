#include "platform/socket_calls.h"
#include <winsock2.h>
#include <ws2tcpip.h>

namespace platform::socket_calls
{
    namespace
    {
        SOCKET toSocket (int handle) { return (SOCKET) (juce::pointer_sized_int) handle; }

        void startWinsock()
        {
            struct Winsock
            {
                Winsock()
                {
                    WSADATA data;
                    started = WSAStartup (MAKEWORD (2, 2), &data) == 0;
                }
                ~Winsock()
                {
                    if (started)
                        WSACleanup();
                }
                bool started = false;
            };
            static Winsock winsock;   // for the life of the process
        }
    }

    int start_connect (const juce::String& host, int port, bool& inProgress)
    {
        startWinsock();
        addrinfo hints {};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo (host.toRawUTF8(), juce::String (port).toRawUTF8(), &hints, &found) != 0 || found == nullptr)
            return -1;

        SOCKET s = ::socket (found->ai_family, found->ai_socktype, found->ai_protocol);
        if (s != INVALID_SOCKET)
        {
            u_long nonBlocking = 1;
            ioctlsocket (s, FIONBIO, &nonBlocking);
            if (::connect (s, found->ai_addr, (int) found->ai_addrlen) != 0)
            {
                inProgress = WSAGetLastError() == WSAEWOULDBLOCK;
                if (! inProgress)
                {
                    ::closesocket (s);
                    s = INVALID_SOCKET;
                }
            }
        }
        freeaddrinfo (found);
        return s == INVALID_SOCKET ? -1 : (int) s;
    }

    int wait (int handle, bool forWriting, int timeoutMs)
    {
        // A failed connect shows in the exception set, not the write set.
        const SOCKET s = toSocket (handle);
        fd_set ready, failed;
        FD_ZERO (&ready);
        FD_ZERO (&failed);
        FD_SET (s, &ready);
        FD_SET (s, &failed);
        timeval tv { timeoutMs / 1000, (timeoutMs % 1000) * 1000 };
        const int r = ::select (0, forWriting ? nullptr : &ready, forWriting ? &ready : nullptr, &failed, &tv);
        if (r == SOCKET_ERROR || (r > 0 && FD_ISSET (s, &failed)))
            return -1;
        return r > 0 ? 1 : 0;
    }

    bool connected (int handle)
    {
        int error = 0;
        int length = sizeof (error);
        return getsockopt (toSocket (handle), SOL_SOCKET, SO_ERROR, (char*) &error, &length) == 0 && error == 0;
    }

    void shut_down (int handle) { ::shutdown (toSocket (handle), SD_BOTH); }
    void close (int handle) { ::closesocket (toSocket (handle)); }
}
