// The real deskpanel on the simulated device, driven from outside with devicesim.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#if ! JUCE_WINDOWS   // devicesim talks to the panel over a local socket (not on the Windows build)
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
    const juce::File programDir (DESKPANEL_PROGRAM_DIR);

    // A copy of the program folder, so the run changes no file of the build.
    struct ProgramCopy
    {
        ProgramCopy() : root (juce::File::createTempFile ("deskpanel-e2e"))
        {
            root.createDirectory();
            for (auto* name : { "deskpanel", "libtarvolink.so" })
                programDir.getChildFile (name).copyFileTo (root.getChildFile (name));
            root.getChildFile ("deskpanel").setExecutePermission (true);
            root.getChildFile ("setting").createDirectory();
            // No language notice: it would wait for a click.
            root.getChildFile ("setting/set.ini").replaceWithText ("[pset]\r\nlanguage=0\r\n");
            root.getChildFile ("home").createDirectory();
        }
        ~ProgramCopy() { root.deleteRecursively(); }
        juce::File root;
    };

    // The panel as a child process whose standard output we read.
    class RunningPanel
    {
    public:
        RunningPanel (const juce::File& exe, const juce::StringPairArray& extraEnv)
        {
            int fds[2];
            if (pipe (fds) != 0)
                return;

            std::vector<std::string> env;
            for (char** e = environ; *e != nullptr; ++e)
            {
                juce::String entry (*e);
                if (! extraEnv.containsKey (entry.upToFirstOccurrenceOf ("=", false, false)))
                    env.emplace_back (*e);
            }
            for (auto& key : extraEnv.getAllKeys())
                env.emplace_back ((key + "=" + extraEnv[key]).toStdString());
            std::vector<char*> envp;
            for (auto& s : env)
                envp.push_back (s.data());
            envp.push_back (nullptr);
            auto path = exe.getFullPathName().toStdString();

            pid = fork();
            if (pid == 0)
            {
                dup2 (fds[1], STDOUT_FILENO);
                close (fds[0]);
                close (fds[1]);
                char* argv[] = { path.data(), nullptr };
                execve (path.c_str(), argv, envp.data());
                _exit (127);
            }
            close (fds[1]);
            out = fds[0];
            fcntl (out, F_SETFL, O_NONBLOCK);
        }

        ~RunningPanel()
        {
            if (pid > 0 && ! exited)
            {
                kill (pid, SIGKILL);
                waitpid (pid, nullptr, 0);
            }
            if (out >= 0)
                close (out);
        }

        // Waits until the output holds `text` at least `times` times.
        bool waitFor (const juce::String& text, int times, int timeoutMs = 10000)
        {
            auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
            while (count (text) < times)
            {
                if (juce::Time::getMillisecondCounter() > end)
                    return false;
                read (100);
            }
            return true;
        }

        int count (const juce::String& text) const
        {
            int n = 0;
            for (int i = output.indexOf (text); i >= 0; i = output.indexOf (i + 1, text))
                ++n;
            return n;
        }

        // Ctrl+C: the application quits the ordinary way. Returns the exit status.
        int interrupt (int timeoutMs = 15000)
        {
            kill (pid, SIGINT);
            auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
            while (juce::Time::getMillisecondCounter() < end)
            {
                read (50);
                int status = 0;
                if (waitpid (pid, &status, WNOHANG) == pid)
                {
                    exited = true;
                    read (0);
                    return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
                }
            }
            return -1;
        }

        juce::String output;

    private:
        void read (int waitMs)
        {
            pollfd p { out, POLLIN, 0 };
            poll (&p, 1, waitMs);
            char buffer[4096];
            for (;;)
            {
                auto n = ::read (out, buffer, sizeof (buffer));
                if (n <= 0)
                    break;
                output += juce::String::fromUTF8 (buffer, (int) n);
            }
        }

        pid_t pid = -1;
        int out = -1;
        bool exited = false;
    };

    int devicesim (const juce::String& socket, const juce::String& command, juce::String& reply)
    {
        juce::StringArray args { programDir.getChildFile ("devicesim").getFullPathName(), "--socket", socket };
        args.addTokens (command, " ", "");
        juce::ChildProcess p;
        if (! p.start (args))
            return -100;
        reply = p.readAllProcessOutput();
        p.waitForProcessToFinish (10000);
        return (int) p.getExitCode();
    }
}

TEST (DeviceEndToEnd, PanelFollowsTheSimulatedDeviceDrivenFromOutside)
{
    ProgramCopy program;
    auto socket = program.root.getChildFile ("sim.sock").getFullPathName();
    auto sendLog = program.root.getChildFile ("sends.log");

    juce::StringPairArray env;
    env.set ("DESKPANEL_SIM_SOCKET", socket);
    env.set ("DESKPANEL_SIM_SEND_LOG", sendLog.getFullPathName());
    env.set ("HOME", program.root.getChildFile ("home").getFullPathName());
    env.set ("DESKPANEL_SIM_AUTOCONNECT", "1");

    RunningPanel panel (program.root.getChildFile ("deskpanel"), env);

    // It connects by itself a moment after start: 7, 2, 3, then the paired unit and the battery.
    ASSERT_TRUE (panel.waitFor ("handleMessage[4]", 1)) << panel.output;
    EXPECT_TRUE (panel.output.startsWith ("handleMessage[7]\nhandleMessage[2]\nhandleMessage[3]\n")) << panel.output;

    juce::String reply;
    ASSERT_EQ (devicesim (socket, "status", reply), 0) << reply;
    EXPECT_TRUE (reply.contains ("connected 1\n") && reply.contains ("model ZR7\n")) << reply;

    EXPECT_EQ (devicesim (socket, "battery 160", reply), 0) << reply;
    EXPECT_TRUE (panel.waitFor ("handleMessage[4]", 2)) << panel.output;

    EXPECT_EQ (devicesim (socket, "remove", reply), 0) << reply;
    EXPECT_TRUE (panel.waitFor ("handleMessage[1]", 1)) << panel.output;
    EXPECT_EQ (devicesim (socket, "connect KT4", reply), 0) << reply;
    EXPECT_TRUE (panel.waitFor ("handleMessage[3]", 2)) << panel.output;
    EXPECT_EQ (devicesim (socket, "event 240", reply), 0) << reply;
    EXPECT_TRUE (panel.waitFor ("handleMessage[-16]", 1)) << panel.output;
    EXPECT_EQ (devicesim (socket, "bogus", reply), 1) << reply;

    // Nothing was edited, so nothing was sent yet.
    EXPECT_EQ (devicesim (socket, "sent", reply), 0);
    EXPECT_TRUE (reply.contains ("sends 0")) << reply;

    // Quitting leaves the device in software mode, then back in hardware mode.
    EXPECT_EQ (panel.interrupt(), 0) << panel.output;
    juce::StringArray sent;
    sent.addLines (sendLog.loadFileAsString().trim());
    ASSERT_EQ (sent.size(), 2) << sendLog.loadFileAsString();
    EXPECT_EQ (sent[0].substring (22, 24), "00");   // byte 11
    EXPECT_EQ (sent[1].substring (22, 24), "01");
    EXPECT_EQ (sent[0].substring (0, 22), sent[1].substring (0, 22));
    EXPECT_TRUE (panel.output.endsWith ("00")) << panel.output;   // both sends reported 0

    // The library closed its control socket with the process.
    EXPECT_EQ (devicesim (socket, "status", reply), 2);
}
#endif
