#pragma once
// Whole-program tests (Linux): the real deskpanel started as a user starts it, a copy of the
// program folder to run it from, devicesim, and the X server's view of its windows.
#include <juce_core/juce_core.h>
#include <initializer_list>

// The deskpanel program of this build, or of a copy, as a child process whose standard
// output is read as it comes.
class PanelProcess
{
public:
    PanelProcess() = default;
    ~PanelProcess() { stop(); }

    PanelProcess (const PanelProcess&) = delete;
    PanelProcess& operator= (const PanelProcess&) = delete;

    // The build's program folder (DESKPANEL_BUILD_DIR's, or the one beside the tests).
    static juce::File programFolder();
    static juce::File executable();

    // Starts `program` with the arguments; `extraEnv` adds to (or replaces in) this process's
    // environment.
    bool start (const juce::StringArray& extraArgs = {}, const juce::StringPairArray& extraEnv = {},
                const juce::File& program = executable());
    bool isRunning();
    int processId() const { return pid; }
    // Waits for a natural end; the exit code, or -1 when it did not end in time.
    int waitForExit (int timeoutMs);
    // Ctrl+C: the application quits the ordinary way. The exit status, or -1 after the time.
    int interrupt (int timeoutMs = 15000);
    // Sends a signal (SIGTERM, SIGHUP ...) and waits for the end: the exit status (128 + the
    // signal's number when it ended the process), or -1 after the time.
    int endWithSignal (int signalNumber, int timeoutMs = 15000);
    // Ends it at once.
    void stop();

    // Waits until the output holds `text` at least `times` times.
    bool waitFor (const juce::String& text, int times, int timeoutMs = 60000);
    int count (const juce::String& text) const;

    // Everything it has written so far.
    juce::String output;

private:
    void read (int waitMs);
    bool reap (bool wait);

    int pid = -1;
    int out = -1;
    int exitStatus = -1;
};

// A copy of the build's program folder with the entries named (files or folders), so a run
// changes no file of the build; with a settings file that keeps the language notice away
// (it would wait for a click) and a home folder of its own.
class ProgramCopy
{
public:
    explicit ProgramCopy (std::initializer_list<const char*> entries);
    ~ProgramCopy();

    juce::File executable() const { return root.getChildFile ("deskpanel"); }
    juce::File home() const       { return root.getChildFile ("home"); }

    const juce::File root;
};

// Runs the build's devicesim against the simulated device listening on `socket`: the exit
// code (-100 when it cannot start); its output goes to `reply` when given.
int run_devicesim (const juce::String& socket, const juce::StringArray& arguments, juce::String* reply = nullptr);
int run_devicesim (const juce::String& socket, const juce::String& commandLine, juce::String* reply = nullptr);

// X windows (ids) that are mapped and have exactly this title.
juce::StringArray visible_windows_named (const juce::String& title);
bool wait_for_visible_window (const juce::String& title, bool visible, int timeoutMs = 60000);

// An X server of its own (Xvfb) for a test that shares the surrounding one with other tests:
// while it lives, DISPLAY names it, for the programs the test starts and the tools it runs.
class PrivateXServer
{
public:
    PrivateXServer();
    ~PrivateXServer();
    bool isRunning() const { return display.isNotEmpty(); }

private:
    juce::ChildProcess server;
    juce::String display, previousDisplay;
};
// A left click at a point of a window, through the X server.
void click_in_window (const juce::String& windowId, int x, int y);

// Hides the panel's window the way a user does, with the title bar's close button, and waits
// until it is hidden. On a loaded machine a click now and then reaches a window still
// settling and is lost: it is clicked again while the window stays shown.
bool hide_panel_window (const juce::String& title);
