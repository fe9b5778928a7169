#include "platform/instance_channel.h"
#include "platform/linux/runtime_folder.h"
#include "platform/system.h"
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform
{
namespace
{
    constexpr size_t maxMessageBytes = 64 * 1024;
    // A second start writes its line at once: one that trickles holds up no later start.
    constexpr int readDeadlineMs = 2000;

    // One socket and one lock per user, in the user's private runtime folder; empty (no
    // lock, no hand-over) when there is none.
    juce::String channelPath (const char* suffix)
    {
        auto folder = private_runtime_folder();
        if (folder == juce::File())
            return {};
        return folder.getChildFile ("deskpanel-" + juce::String ((int) getuid()) + suffix).getFullPathName();
    }

    juce::String socketPath() { return channelPath (".sock"); }
    juce::String lockPath()   { return channelPath (".lock"); }

    bool peerIsThisUser (int fd)
    {
        ucred cred {};
        socklen_t len = sizeof (cred);
        return getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
    }

    bool fillAddress (sockaddr_un& addr)
    {
        auto path = socketPath();
        addr = {};
        addr.sun_family = AF_UNIX;
        if (path.isEmpty() || (size_t) path.getNumBytesAsUTF8() >= sizeof (addr.sun_path))
            return false;
        strcpy (addr.sun_path, path.toRawUTF8());
        return true;
    }
}

struct InstanceChannel::Impl : private juce::Thread
{
    explicit Impl (Receiver r) : Thread ("instance channel"), receiver (std::move (r))
    {
        sockaddr_un addr;
        if (! fillAddress (addr))
            return;

        fd = socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;

        // A socket file left by a process that died is taken over.
        if (bind (fd, (sockaddr*) &addr, sizeof (addr)) != 0)
        {
            unlink (addr.sun_path);
            if (bind (fd, (sockaddr*) &addr, sizeof (addr)) != 0)
            {
                ::close (fd);
                fd = -1;
                return;
            }
        }
        chmod (addr.sun_path, 0600);
        boundPath = addr.sun_path;
        listen (fd, 4);
        startThread();
    }

    ~Impl() override
    {
        stopThread (2000);
        if (fd >= 0)
            ::close (fd);
        if (boundPath.isNotEmpty())
            unlink (boundPath.toRawUTF8());
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            pollfd p { fd, POLLIN, 0 };
            if (poll (&p, 1, 200) <= 0)
                continue;

            auto client = accept4 (fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;

            // Only the same user may hand a command line over.
            if (peerIsThisUser (client))
                deliver (readAll (client));
            ::close (client);
        }
    }

    static juce::String readAll (int client)
    {
        juce::MemoryBlock data;
        char buffer[4096];
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) readDeadlineMs;
        while (data.getSize() < maxMessageBytes)
        {
            auto left = (int) (deadline - juce::Time::getMillisecondCounter());
            pollfd p { client, POLLIN, 0 };
            if (left <= 0 || left > readDeadlineMs || poll (&p, 1, left) <= 0)
                break;
            auto n = read (client, buffer, sizeof (buffer));
            if (n <= 0)
                break;
            data.append (buffer, (size_t) n);
        }
        return juce::String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize());
    }

    void deliver (const juce::String& message)
    {
        juce::MessageManager::callAsync ([safe = juce::WeakReference<Impl> (this), message]
        {
            if (auto* self = safe.get())
                self->receiver (message);
        });
    }

    Receiver receiver;
    int fd = -1;
    juce::String boundPath;
    JUCE_DECLARE_WEAK_REFERENCEABLE (Impl)
};

InstanceChannel::InstanceChannel (Receiver receiver) : impl (std::make_unique<Impl> (std::move (receiver))) {}
InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::frameworkLockIsPerUser() { return false; }

bool InstanceChannel::acquireInstanceLock()
{
    // Held (never closed) until the process ends; the kernel drops it with the process.
    auto path = lockPath();
    auto fd = path.isEmpty() ? -1 : open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        // No place for a lock: the program starts all the same.
        debug_output ("instance lock: no place for it in a private runtime folder; starting without one\n");
        return true;
    }
    if (flock (fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    ::close (fd);
    return false;
}

bool InstanceChannel::sendToRunningInstance (const juce::String& message)
{
    sockaddr_un addr;
    if (! fillAddress (addr))
        return false;

    auto fd = socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;

    // The command line goes only to a panel of this same user.
    bool sent = false;
    if (connect (fd, (sockaddr*) &addr, sizeof (addr)) == 0 && peerIsThisUser (fd))
    {
        auto* bytes = message.toRawUTF8();
        size_t left = message.getNumBytesAsUTF8();
        sent = true;
        while (left > 0)
        {
            auto n = send (fd, bytes, left, MSG_NOSIGNAL);
            if (n <= 0) { sent = false; break; }
            bytes += n;
            left -= (size_t) n;
        }
    }
    ::close (fd);
    return sent;
}
}
