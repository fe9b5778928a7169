#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <mutex>

namespace platform
{
    // A client TCP connection in non-blocking mode whose every wait another thread can end:
    // abort() shuts the socket down, and no wait lasts longer than a short slice without
    // looking at the abort flag. The TLS library reads and writes the socket itself
    // (handle()); this class connects it and waits for it.
    class TcpConnection
    {
    public:
        TcpConnection();
        ~TcpConnection();

        // Resolves the host with the system resolver (any address family, stream socket),
        // takes the first address and connects within timeoutMs. False on any failure, on
        // the time-out and after abort().
        bool connect (const juce::String& host, int port, int timeoutMs);

        // The socket (a file descriptor, or a SOCKET on Windows), -1 when not connected.
        int handle() const noexcept { return socketHandle; }

        enum class Wait
        {
            ready,
            timedOut,
            aborted,
            failed
        };
        // Until the socket can be read (or written), at most timeoutMs.
        Wait waitReadable (int timeoutMs);
        Wait waitWritable (int timeoutMs);

        // Any thread, any time: a running or later connect or wait ends at once, and the
        // socket is shut down in both directions.
        void abort();
        bool isAborted() const noexcept { return aborted.load(); }

        void close();

    private:
        Wait waitFor (bool forWriting, int timeoutMs);

        std::mutex handleLock;   // abort() never shuts down a socket that close() has released
        int socketHandle = -1;   // a file descriptor, or a SOCKET on Windows
        std::atomic<bool> aborted { false };

        JUCE_DECLARE_NON_COPYABLE (TcpConnection)
    };
}
