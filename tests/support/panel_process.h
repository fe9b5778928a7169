#pragma once
#include <juce_core/juce_core.h>

// The real deskpanel program of this build, started as a user would start it.
class PanelProcess
{
public:
    PanelProcess() = default;
    ~PanelProcess() { stop(); }

    static juce::File programFolder();
    static juce::File executable();

    bool start (const juce::StringArray& extraArgs = {});
    bool isRunning() const { return process != nullptr && process->isRunning(); }
    // Waits for a natural end; the exit code, or -1 when it did not end in time.
    int waitForExit (int timeoutMs);
    void stop();

private:
    std::unique_ptr<juce::ChildProcess> process;
};

// X windows (ids) that are mapped and have exactly this title.
juce::StringArray visible_windows_named (const juce::String& title);
bool wait_for_visible_window (const juce::String& title, bool visible, int timeoutMs = 10000);
// A left click at a point of a window, through the X server.
void click_in_window (const juce::String& windowId, int x, int y);
