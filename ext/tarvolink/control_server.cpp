#include "control_server.h"

#if defined(_WIN32)
namespace tarvosim
{
// The Windows build is driven in-process only (the exported sim_ calls).
void ControlServer::start() {}
void ControlServer::stop() {}
}
#else
#include "control_channel.h"
#include "sim_commands.h"
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvosim
{
namespace
{
    class Server
    {
    public:
        bool start()
        {
            auto path = control_socket_path();
            sockaddr_un addr {};
            addr.sun_family = AF_UNIX;
            if (path.empty() || path.size() >= sizeof (addr.sun_path))
                return false;
            std::memcpy (addr.sun_path, path.c_str(), path.size() + 1);

            fd = socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return false;

            if (bind (fd, (sockaddr*) &addr, sizeof (addr)) != 0)
            {
                if (errno != EADDRINUSE || ! takeOverStaleSocket (addr)
                     || bind (fd, (sockaddr*) &addr, sizeof (addr)) != 0)
                {
                    std::fprintf (stderr, "tarvolink: control socket %s not available\n", path.c_str());
                    closeAll();
                    return false;
                }
            }
            chmod (path.c_str(), 0600);
            struct stat st {};
            if (stat (path.c_str(), &st) == 0)
                boundInode = st.st_ino;
            boundPath = path;

            if (listen (fd, 4) != 0 || pipe2 (wake, O_CLOEXEC) != 0)
            {
                closeAll();
                return false;
            }
            thread = std::thread ([this] { run(); });
            return true;
        }

        void stop()
        {
            if (thread.joinable())
            {
                char c = 0;
                (void) ! write (wake[1], &c, 1);
                thread.join();
            }
            closeAll();
        }

    private:
        // A socket file left by a process that died is ours to replace; a live one is not,
        // nor anything that is not our own socket.
        static bool takeOverStaleSocket (const sockaddr_un& addr)
        {
            struct stat st {};
            if (lstat (addr.sun_path, &st) != 0 || ! S_ISSOCK (st.st_mode) || st.st_uid != getuid())
                return false;

            auto probe = socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (probe < 0)
                return false;
            bool alive = connect (probe, (const sockaddr*) &addr, sizeof (addr)) == 0;
            close (probe);
            return ! alive && unlink (addr.sun_path) == 0;
        }

        void closeAll()
        {
            if (! boundPath.empty())
            {
                // Only remove the file if it is still the one we bound.
                struct stat st {};
                if (lstat (boundPath.c_str(), &st) == 0 && st.st_ino == boundInode)
                    unlink (boundPath.c_str());
                boundPath.clear();
            }
            for (int* f : { &fd, &wake[0], &wake[1] })
                if (*f >= 0)
                {
                    close (*f);
                    *f = -1;
                }
        }

        void run()
        {
            for (;;)
            {
                pollfd p[2] = { { fd, POLLIN, 0 }, { wake[0], POLLIN, 0 } };
                if (poll (p, 2, -1) < 0)
                {
                    if (errno == EINTR)
                        continue;
                    return;
                }
                if (p[1].revents != 0)
                    return;
                if ((p[0].revents & POLLIN) == 0)
                    continue;

                auto client = accept4 (fd, nullptr, nullptr, SOCK_CLOEXEC);
                if (client < 0)
                    continue;
                if (peerIsSameUser (client))
                    serve (client);
                close (client);
            }
        }

        static bool peerIsSameUser (int client)
        {
            ucred cred {};
            socklen_t len = sizeof (cred);
            return getsockopt (client, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid();
        }

        // One connection at a time, so each gets a deadline for its command line: a client
        // that trickles bytes (or sends none) cannot hold up the others.
        static constexpr int readDeadlineMs = 2000, sendTimeoutMs = 2000;

        void serve (int client)
        {
            const timeval sendTimeout { sendTimeoutMs / 1000, 0 };
            setsockopt (client, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof (sendTimeout));

            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (readDeadlineMs);
            std::string received;
            char buffer[512];
            while (received.find ('\n') == std::string::npos && received.size() <= maxCommandBytes)
            {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - std::chrono::steady_clock::now()).count();
                pollfd p[2] = { { client, POLLIN, 0 }, { wake[0], POLLIN, 0 } };
                if (left <= 0 || poll (p, 2, (int) left) <= 0 || p[1].revents != 0)
                    return;
                auto n = read (client, buffer, sizeof (buffer));
                if (n <= 0)
                    break;
                received.append (buffer, (size_t) n);
            }
            std::string command;
            if (! command_line_of (received, command))
                return;

            auto reply = run_command_line (command).text + "\n";
            size_t sent = 0;
            while (sent < reply.size())
            {
                auto n = send (client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += (size_t) n;
            }
        }

        int fd = -1;
        int wake[2] = { -1, -1 };
        std::string boundPath;
        ino_t boundInode = 0;
        std::thread thread;
    };

    std::mutex serverLock;
    Server* server = nullptr;
}

void ControlServer::start()
{
    std::lock_guard<std::mutex> l (serverLock);
    if (server != nullptr)
        return;
    auto s = new Server();
    if (s->start())
        server = s;
    else
        delete s;
}

void ControlServer::stop()
{
    std::lock_guard<std::mutex> l (serverLock);
    if (server != nullptr)
    {
        server->stop();
        delete server;
        server = nullptr;
    }
}
}
#endif
