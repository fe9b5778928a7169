#pragma once
#include <juce_core/juce_core.h>

// The few socket calls TcpConnection needs, one implementation per system (BSD sockets on
// Linux, Winsock on Windows). Handles are ints: a file descriptor or a SOCKET.
namespace platform::socket_calls
{
    // Resolves the host with the system resolver (any family, stream socket), opens a
    // non-blocking socket for the first address and starts connecting to it. The handle, or -1;
    // `inProgress` tells whether the connect must still be waited for.
    int start_connect (const juce::String& host, int port, bool& inProgress);

    // Waits at most timeoutMs until the socket can be read (or written): 1 ready, 0 not yet,
    // -1 failed (a failed connect shows here on Windows).
    int wait (int handle, bool forWriting, int timeoutMs);

    // After a connect was waited for: whether it succeeded.
    bool connected (int handle);

    void shut_down (int handle);   // both directions; wakes any wait on it
    void close (int handle);
}
