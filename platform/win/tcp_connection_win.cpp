#include "platform/tcp_connection.h"
#include <winsock2.h>
#include <ws2tcpip.h>

namespace platform
{
namespace
{
    // The longest a wait goes without looking at the abort flag.
    constexpr int sliceMs = 50;

    struct WinsockUser
    {
        WinsockUser()  { WSADATA data; started = WSAStartup (MAKEWORD (2, 2), &data) == 0; }
        ~WinsockUser() { if (started) WSACleanup(); }
        bool started = false;
    };

    SOCKET toSocket (int handle) { return (SOCKET) (juce::pointer_sized_int) handle; }
}

TcpConnection::TcpConnection()
{
    static WinsockUser winsock;   // started once, for the life of the process
}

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

    const SOCKET s = ::socket (found->ai_family, found->ai_socktype, found->ai_protocol);
    if (s == INVALID_SOCKET)
    {
        freeaddrinfo (found);
        return false;
    }
    u_long nonBlocking = 1;
    ioctlsocket (s, FIONBIO, &nonBlocking);
    {
        std::lock_guard<std::mutex> l (handleLock);
        socketHandle = (int) s;
    }
    const int r = ::connect (s, found->ai_addr, (int) found->ai_addrlen);
    freeaddrinfo (found);

    if (r != 0)
    {
        if (WSAGetLastError() != WSAEWOULDBLOCK || waitWritable (timeoutMs) != Wait::ready)
        {
            close();
            return false;
        }
        int error = 0;
        int length = sizeof (error);
        if (getsockopt (s, SOL_SOCKET, SO_ERROR, (char*) &error, &length) != 0 || error != 0)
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
    const SOCKET s = toSocket (socketHandle);
    for (;;)
    {
        if (isAborted())
            return Wait::aborted;
        const int elapsed = (int) (juce::Time::getMillisecondCounter() - start);
        if (elapsed >= timeoutMs)
            return Wait::timedOut;

        // A failed connect shows in the exception set, not the write set.
        fd_set ready, failedSet;
        FD_ZERO (&ready);
        FD_ZERO (&failedSet);
        FD_SET (s, &ready);
        FD_SET (s, &failedSet);
        const int slice = juce::jmin (sliceMs, timeoutMs - elapsed);
        timeval tv { 0, slice * 1000 };
        const int r = ::select (0, forWriting ? nullptr : &ready, forWriting ? &ready : nullptr, &failedSet, &tv);
        if (r == SOCKET_ERROR)
            return Wait::failed;
        if (r > 0)
        {
            if (isAborted())
                return Wait::aborted;
            return FD_ISSET (s, &failedSet) ? Wait::failed : Wait::ready;
        }
    }
}

void TcpConnection::abort()
{
    aborted = true;
    std::lock_guard<std::mutex> l (handleLock);
    if (socketHandle != -1)
        ::shutdown (toSocket (socketHandle), SD_BOTH);
}

void TcpConnection::close()
{
    std::lock_guard<std::mutex> l (handleLock);
    if (socketHandle != -1)
        ::closesocket (toSocket (socketHandle));
    socketHandle = -1;
}
}
