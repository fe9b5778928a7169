#include "support/panel_process.h"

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

bool PanelProcess::start (const juce::StringArray& extraArgs)
{
    process = std::make_unique<juce::ChildProcess>();
    juce::StringArray args { executable().getFullPathName() };
    args.addArray (extraArgs);
    return process->start (args, 0);
}

int PanelProcess::waitForExit (int timeoutMs)
{
    if (process == nullptr || ! process->waitForProcessToFinish (timeoutMs))
        return -1;
    return (int) process->getExitCode();
}

void PanelProcess::stop()
{
    if (process != nullptr && process->isRunning())
    {
        process->kill();
        process->waitForProcessToFinish (5000);
    }
    process.reset();
}

static juce::String run_tool (const juce::StringArray& args)
{
    juce::ChildProcess tool;
    if (! tool.start (args, juce::ChildProcess::wantStdOut))
        return {};
    auto out = tool.readAllProcessOutput();
    tool.waitForProcessToFinish (5000);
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

void click_in_window (const juce::String& windowId, int x, int y)
{
    run_tool ({ "xdotool", "mousemove", "--window", windowId, juce::String (x), juce::String (y), "click", "1" });
}
