// The private runtime folder of the instance lock, the second-start socket and the simulated
// device's socket and pipes (Linux): never a folder another user owns, can enter or has put
// a link in place of; and the second start hands its command line only to a panel of its own user.
#include <gtest/gtest.h>
#include "platform/instance_channel.h"
#include "support/scoped_env.h"

#if ! JUCE_WINDOWS
#include "platform/linux/runtime_folder.h"
#include "runtime_folder.h"   // the simulated device's own copy of the rule
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    mode_t modeOf (const juce::File& f)
    {
        struct stat st {};
        lstat (f.getFullPathName().toRawUTF8(), &st);
        return st.st_mode & 07777;
    }

    void makeFolder (const juce::File& f, mode_t mode)
    {
        f.createDirectory();
        chmod (f.getFullPathName().toRawUTF8(), mode);
    }

    // Runs `body` in a child process that has become `uid`; body tells it is ready by writing
    // to readyFd, and its result comes back through a pipe.
    struct Child
    {
        int pid = -1, results = -1, ready = -1;

        bool startAs (uid_t uid, std::function<juce::String()> body)
        {
            int out[2], signal[2];
            if (pipe (out) != 0 || pipe (signal) != 0)
                return false;
            readyFd = signal[1];
            pid = fork();
            if (pid == 0)
            {
                close (out[0]);
                close (signal[0]);
                if (uid != geteuid() && (setresgid (uid, uid, uid) != 0 || setresuid (uid, uid, uid) != 0))
                    _exit (1);
                auto result = body();
                (void) ! write (out[1], result.toRawUTF8(), result.getNumBytesAsUTF8());
                _exit (0);
            }
            close (out[1]);
            close (signal[1]);
            results = out[0];
            ready = signal[0];
            return pid > 0;
        }

        bool waitUntilReady()
        {
            pollfd p { ready, POLLIN, 0 };
            char c;
            return poll (&p, 1, 10000) == 1 && read (ready, &c, 1) == 1;
        }

        juce::String result()
        {
            juce::MemoryBlock all;
            char buffer[256];
            for (ssize_t n; (n = read (results, buffer, sizeof (buffer))) > 0;)
                all.append (buffer, (size_t) n);
            int status = 0;
            waitpid (pid, &status, 0);
            close (results);
            close (ready);
            return all.toString();
        }

        static int readyFd;   // the child's end of the readiness pipe
    };
    int Child::readyFd = -1;
}

TEST (RuntimeFolder, OnlyAFolderOfThisUserClosedToOthers)
{
    auto root = juce::File::createTempFile ("runtime-folders");
    const auto uid = juce::String ((int) getuid());
    const bool isRoot = geteuid() == 0;

    struct Case
    {
        const char* what;
        bool needsRoot;
        std::function<void (const juce::File& xdg, const juce::File& tmp, const juce::File& home)> plant;
        const char* expected;   // "xdg", "tmp", "home" or "none"
        bool setXdg = true;
    };
    const Case cases[] = {
        { "the session's private folder", false, [] (auto& xdg, auto&, auto&) { makeFolder (xdg, 0700); }, "xdg" },
        { "the session's folder open to others", false, [] (auto& xdg, auto&, auto&) { makeFolder (xdg, 0755); }, "tmp" },
        { "the session's folder of another user", true, [] (auto& xdg, auto&, auto&)
          { makeFolder (xdg, 0700); chown (xdg.getFullPathName().toRawUTF8(), 12345, 12345); }, "tmp" },
        { "no session folder, ours in /tmp already", false, [&] (auto&, auto& tmp, auto&)
          { makeFolder (tmp.getChildFile ("deskpanel-" + uid), 0700); }, "tmp", false },
        { "a link in its place in /tmp", false, [&] (auto&, auto& tmp, auto& home)
          {
              makeFolder (home.getChildFile ("elsewhere"), 0700);
              home.getChildFile ("elsewhere").createSymbolicLink (tmp.getChildFile ("deskpanel-" + uid), true);
          }, "home", false },
        { "ours in /tmp but open to others", false, [&] (auto&, auto& tmp, auto&)
          { makeFolder (tmp.getChildFile ("deskpanel-" + uid), 0777); }, "home", false },
        { "another user's in /tmp", true, [&] (auto&, auto& tmp, auto&)
          {
              auto taken = tmp.getChildFile ("deskpanel-" + uid);
              makeFolder (taken, 0700);
              chown (taken.getFullPathName().toRawUTF8(), 12345, 12345);
          }, "home", false },
        { "nowhere to go", false, [&] (auto&, auto& tmp, auto& home)
          {
              makeFolder (tmp.getChildFile ("deskpanel-" + uid), 0777);
              home.getChildFile (".deskpanel-runtime").replaceWithText ("a file");
          }, "none", false },
    };

    for (auto& c : cases)
    {
        if (c.needsRoot && ! isRoot)
            continue;
        root.deleteRecursively();
        makeFolder (root, 0700);
        auto xdg = root.getChildFile ("xdg"), tmp = root.getChildFile ("tmp"), home = root.getChildFile ("home");
        makeFolder (tmp, 01777);
        makeFolder (home, 0700);
        c.plant (xdg, tmp, home);

        ScopedEnv runtime ("XDG_RUNTIME_DIR", c.setXdg ? xdg.getFullPathName().toRawUTF8() : nullptr);
        ScopedEnv temp ("TMPDIR", tmp.getFullPathName().toRawUTF8());
        ScopedEnv homeVar ("HOME", home.getFullPathName().toRawUTF8());

        const std::map<juce::String, juce::File> where { { "xdg", xdg }, { "tmp", tmp.getChildFile ("deskpanel-" + uid) },
                                                         { "home", home.getChildFile (".deskpanel-runtime") }, { "none", {} } };
        auto expected = where.at (c.expected);
        auto panels = platform::private_runtime_folder();
        EXPECT_EQ (panels, expected) << c.what;
        EXPECT_EQ (juce::String (simruntime::private_runtime_folder()), expected.getFullPathName()) << c.what;
        if (expected != juce::File())
        {
            EXPECT_EQ (modeOf (expected), 0700u) << c.what;
        }
    }
    root.deleteRecursively();
}

TEST (RuntimeFolder, ASecondStartHandsItsLineOnlyToThisUsersPanel)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a listener of another user needs root";

    // The listener's socket is bound where this user's panel listens; its credentials are
    // those it listens with: this user's, or another's.
    auto socketPath = platform::private_runtime_folder().getChildFile ("deskpanel-" + juce::String ((int) getuid()) + ".sock");
    for (uid_t listenerUid : { (uid_t) 12345, getuid() })
    {
        unlink (socketPath.getFullPathName().toRawUTF8());
        int fd = socket (AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        strcpy (addr.sun_path, socketPath.getFullPathName().toRawUTF8());
        ASSERT_EQ (bind (fd, (sockaddr*) &addr, sizeof (addr)), 0);

        Child listener;
        ASSERT_TRUE (listener.startAs (listenerUid, [fd]
        {
            listen (fd, 1);
            (void) ! write (Child::readyFd, "r", 1);
            pollfd p { fd, POLLIN, 0 };
            if (poll (&p, 1, 10000) != 1)
                return juce::String ("nobody came");
            auto client = accept (fd, nullptr, nullptr);
            juce::String got;
            char buffer[256];
            for (ssize_t n; (n = read (client, buffer, sizeof (buffer))) > 0;)
                got += juce::String::fromUTF8 (buffer, (int) n);
            return "received: " + got;
        }));
        close (fd);
        ASSERT_TRUE (listener.waitUntilReady());

        const bool sent = platform::InstanceChannel::sendToRunningInstance ("secret command line");
        if (listenerUid == getuid())
        {
            EXPECT_TRUE (sent);
            EXPECT_EQ (listener.result(), "received: secret command line");
        }
        else
        {
            EXPECT_FALSE (sent);
            EXPECT_EQ (listener.result(), "received: ");   // connected, and told nothing
        }
    }
    unlink (socketPath.getFullPathName().toRawUTF8());
}
#endif
