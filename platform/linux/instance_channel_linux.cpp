#include "platform/instance_channel.h"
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

    // One socket per user: in the user's runtime folder, else in /tmp under the user id.
    juce::String socketPath()
    {
        juce::String runtime (getenv ("XDG_RUNTIME_DIR"));
        auto name = "deskpanel-" + juce::String ((int) getuid()) + ".sock";
        if (runtime.isNotEmpty() && juce::File::isAbsolutePath (runtime) && juce::File (runtime).isDirectory())
            return runtime + "/" + name;
        return "/tmp/." + name;
    }

    juce::String lockPath()
    {
        return socketPath().upToLastOccurrenceOf (".sock", false, false) + ".lock";
    }

    bool fillAddress (sockaddr_un& addr)
    {
        auto path = socketPath();
        addr = {};
        addr.sun_family = AF_UNIX;
        if ((size_t) path.getNumBytesAsUTF8() >= sizeof (addr.sun_path))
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
            ucred cred {};
            socklen_t len = sizeof (cred);
            if (getsockopt (client, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid())
                deliver (readAll (client));
            ::close (client);
        }
    }

    static juce::String readAll (int client)
    {
        juce::MemoryBlock data;
        char buffer[4096];
        while (data.getSize() < maxMessageBytes)
        {
            pollfd p { client, POLLIN, 0 };
            if (poll (&p, 1, 1000) <= 0)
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
    auto fd = open (lockPath().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;   // no place for a lock: do not keep the program from starting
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

    bool sent = false;
    if (connect (fd, (sockaddr*) &addr, sizeof (addr)) == 0)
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
