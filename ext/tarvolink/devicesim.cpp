// devicesim: drives the simulated device inside a running panel from outside, over the
// per-user control socket of the loaded tarvolink library.
//
//   devicesim [--socket PATH] COMMAND [ARGUMENTS...]     (devicesim help lists the commands)
//
// Exit code: 0 done, 1 the device refused the command, 2 no running panel to talk to.
#include "control_channel.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
    int fail (const std::string& what)
    {
        std::fprintf (stderr, "devicesim: %s\n", what.c_str());
        return 2;
    }

    bool sendAll (int fd, const std::string& text)
    {
        size_t sent = 0;
        while (sent < text.size())
        {
            auto n = send (fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += (size_t) n;
        }
        return true;
    }
}

int main (int argc, char** argv)
{
    std::string path;
    int first = 1;
    if (argc > 2 && std::strcmp (argv[1], "--socket") == 0)
    {
        path = argv[2];
        first = 3;
    }
    else
    {
        path = tarvosim::control_socket_path();
    }

    if (first >= argc)
    {
        std::fprintf (stderr, "usage: devicesim [--socket PATH] COMMAND [ARGUMENTS...]   (devicesim help)\n");
        return 2;
    }

    std::string line;
    for (int i = first; i < argc; ++i)
    {
        if (std::strchr (argv[i], '\n') != nullptr)
            return fail ("arguments cannot hold line breaks");
        line += (i > first ? " " : "") + std::string (argv[i]);
    }
    if (line.size() >= tarvosim::maxCommandBytes)
        return fail ("command too long");

    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof (addr.sun_path))
        return fail ("no control socket (DESKPANEL_SIM_SOCKET)");
    std::memcpy (addr.sun_path, path.c_str(), path.size() + 1);

    auto fd = socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect (fd, (sockaddr*) &addr, sizeof (addr)) != 0)
        return fail ("no running panel with the simulated device at " + path);

    // Talk only to a panel of our own user.
    ucred cred {};
    socklen_t len = sizeof (cred);
    if (getsockopt (fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid())
    {
        close (fd);
        return fail ("the control socket belongs to another user");
    }

    if (! sendAll (fd, line + "\n"))
    {
        close (fd);
        return fail ("the panel closed the connection");
    }

    std::string reply;
    char buffer[4096];
    for (;;)
    {
        pollfd p { fd, POLLIN, 0 };
        auto r = poll (&p, 1, 70000);   // "wait" may take up to a minute
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        auto n = read (fd, buffer, sizeof (buffer));
        if (n <= 0)
            break;
        reply.append (buffer, (size_t) n);
    }
    close (fd);

    if (reply.empty())
        return fail ("no reply from the panel");
    std::fputs (reply.c_str(), stdout);
    return reply.rfind ("ok", 0) == 0 ? 0 : 1;
}
