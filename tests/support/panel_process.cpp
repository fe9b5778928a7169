#include "support/panel_process.h"

#if ! JUCE_WINDOWS   // the whole-program tests run the Linux build; Wine runs the Windows one
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

juce::File PanelProcess::programFolder()
{
    if (auto* dir = getenv ("DESKPANEL_BUILD_DIR"))
        return juce::File (juce::CharPointer_UTF8 (dir)).getChildFile ("program");
    // tests live in <build>/tests
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
               .getParentDirectory().getParentDirectory().getChildFile ("program");
}

juce::File PanelProcess::executable()
{
    return programFolder().getChildFile ("deskpanel");
}

bool PanelProcess::start (const juce::StringArray& extraArgs, const juce::StringPairArray& extraEnv, const juce::File& program)
{
    stop();
    int fds[2];
    if (pipe (fds) != 0)
        return false;

    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (! extraEnv.containsKey (juce::String (*e).upToFirstOccurrenceOf ("=", false, false)))
            env.emplace_back (*e);
    for (auto& key : extraEnv.getAllKeys())
        env.emplace_back ((key + "=" + extraEnv[key]).toStdString());

    std::vector<std::string> args { program.getFullPathName().toStdString() };
    for (auto& a : extraArgs)
        args.push_back (a.toStdString());

    std::vector<char*> envp, argv;
    for (auto& s : env)
        envp.push_back (s.data());
    envp.push_back (nullptr);
    for (auto& s : args)
        argv.push_back (s.data());
    argv.push_back (nullptr);

    pid = fork();
    if (pid == 0)
    {
        dup2 (fds[1], STDOUT_FILENO);
        close (fds[0]);
        close (fds[1]);
        execve (argv[0], argv.data(), envp.data());
        _exit (127);
    }
    close (fds[1]);
    if (pid < 0)
    {
        close (fds[0]);
        return false;
    }
    out = fds[0];
    fcntl (out, F_SETFL, O_NONBLOCK);
    exitStatus = -1;
    output.clear();
    return true;
}

bool PanelProcess::reap (bool wait)
{
    if (pid <= 0)
        return true;
    int status = 0;
    if (waitpid (pid, &status, wait ? 0 : WNOHANG) != pid)
        return false;
    exitStatus = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    pid = -1;
    read (0);
    return true;
}

bool PanelProcess::isRunning()
{
    read (0);
    return ! reap (false);
}

int PanelProcess::waitForExit (int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! reap (false))
    {
        if (juce::Time::getMillisecondCounter() > end)
            return -1;
        read (50);
    }
    return exitStatus;
}

int PanelProcess::interrupt (int timeoutMs)
{
    return endWithSignal (SIGINT, timeoutMs);
}

int PanelProcess::endWithSignal (int signalNumber, int timeoutMs)
{
    if (pid > 0)
        kill (pid, signalNumber);
    return waitForExit (timeoutMs);
}

void PanelProcess::stop()
{
    if (pid > 0)
    {
        kill (pid, SIGKILL);
        reap (true);
    }
    if (out >= 0)
        close (out);
    out = -1;
}

bool PanelProcess::waitFor (const juce::String& text, int times, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (count (text) < times)
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        read (100);
    }
    return true;
}

int PanelProcess::count (const juce::String& text) const
{
    int n = 0;
    for (int i = output.indexOf (text); i >= 0; i = output.indexOf (i + 1, text))
        ++n;
    return n;
}

void PanelProcess::read (int waitMs)
{
    if (out < 0)
        return;
    pollfd p { out, POLLIN, 0 };
    poll (&p, 1, waitMs);
    char buffer[4096];
    for (;;)
    {
        const auto n = ::read (out, buffer, sizeof (buffer));
        if (n <= 0)
            break;
        output += juce::String::fromUTF8 (buffer, (int) n);
    }
}

//==============================================================================
ProgramCopy::ProgramCopy (std::initializer_list<const char*> entries)
    : root (juce::File::createTempFile ("deskpanel-program-copy"))
{
    root.createDirectory();
    const auto from = PanelProcess::programFolder();
    for (auto* name : entries)
    {
        const auto source = from.getChildFile (name);
        if (source.isDirectory())
            source.copyDirectoryTo (root.getChildFile (name));
        else
            source.copyFileTo (root.getChildFile (name));
    }
    executable().setExecutePermission (true);
    root.getChildFile ("setting").createDirectory();
    root.getChildFile ("setting/set.ini").replaceWithText ("[pset]\r\nlanguage=0\r\n");
    home().createDirectory();
}

ProgramCopy::~ProgramCopy()
{
    root.deleteRecursively();
}

//==============================================================================
int run_devicesim (const juce::String& socket, const juce::StringArray& arguments, juce::String* reply)
{
    juce::StringArray args { PanelProcess::programFolder().getChildFile ("devicesim").getFullPathName(), "--socket", socket };
    args.addArray (arguments);
    juce::ChildProcess p;
    if (! p.start (args))
        return -100;
    const auto text = p.readAllProcessOutput();
    p.waitForProcessToFinish (60000);
    if (reply != nullptr)
        *reply = text;
    return (int) p.getExitCode();
}

int run_devicesim (const juce::String& socket, const juce::String& commandLine, juce::String* reply)
{
    return run_devicesim (socket, juce::StringArray::fromTokens (commandLine, " ", ""), reply);
}

//==============================================================================
static juce::String run_tool (const juce::StringArray& args)
{
    juce::ChildProcess tool;
    if (! tool.start (args, juce::ChildProcess::wantStdOut))
        return {};
    auto out = tool.readAllProcessOutput();
    tool.waitForProcessToFinish (60000);
    return out;
}

juce::StringArray visible_windows_named (const juce::String& title)
{
    auto out = run_tool ({ "xdotool", "search", "--onlyvisible", "--name", "^" + title + "$" });
    juce::StringArray ids;
    ids.addTokens (out, "\n", {});
    ids.removeEmptyStrings();
    return ids;
}

bool wait_for_visible_window (const juce::String& title, bool visible, int timeoutMs)
{
    auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (juce::Time::getMillisecondCounter() < end)
    {
        if (visible_windows_named (title).isEmpty() != visible)
            return true;
        juce::Thread::sleep (100);
    }
    return false;
}

bool hide_panel_window (const juce::String& title)
{
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        auto ids = visible_windows_named (title);
        if (ids.isEmpty())
            return true;
        click_in_window (ids[0], 1008 - 16, 17);   // the close button, 16 pixels in from the right edge
        if (wait_for_visible_window (title, false, 10000))
            return true;
    }
    return false;
}

PrivateXServer::PrivateXServer()
{
    // Xvfb picks a free display and writes its number to standard output once it listens.
    if (! server.start ({ "Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1920x1080x24" },
                        juce::ChildProcess::wantStdOut))
        return;
    char number[32] = {};
    const int n = server.readProcessOutput (number, (int) sizeof (number) - 1);
    if (n <= 0)
    {
        server.kill();
        return;
    }
    display = ":" + juce::String (number).trim();
    if (auto* old = getenv ("DISPLAY"))
        previousDisplay = old;
    setenv ("DISPLAY", display.toRawUTF8(), 1);
}

PrivateXServer::~PrivateXServer()
{
    if (! isRunning())
        return;
    if (previousDisplay.isNotEmpty())
        setenv ("DISPLAY", previousDisplay.toRawUTF8(), 1);
    else
        unsetenv ("DISPLAY");
    server.kill();
    server.waitForProcessToFinish (5000);
}

void click_in_window (const juce::String& windowId, int x, int y)
{
    run_tool ({ "xdotool", "mousemove", "--window", windowId, juce::String (x), juce::String (y), "click", "1" });
}
#endif
