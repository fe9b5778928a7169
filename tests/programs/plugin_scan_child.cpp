// A panel's plug-in scan in a process of its own, for the tests of the crash marker: the
// plug-in list column of the graph page scans the vst folder of the program folder given
// and the program says "scan finished" and ends once the column shows the scan finished,
// or dies with a plug-in that crashes while it is loaded.
//
//     plugin_scan_child <program folder>
#include "effects/known_plugins.h"
#include "effects/plugin_list.h"
#include "platform/paths.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdio>
#if JUCE_WINDOWS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace
{
    // A crash ends the process at once, as the tests expect, instead of starting the
    // system's debugger or error report (Wine's winedbg waits for good without a desktop).
    LONG WINAPI endAtOnce (EXCEPTION_POINTERS*)
    {
        TerminateProcess (GetCurrentProcess(), 3);
        return EXCEPTION_EXECUTE_HANDLER;
    }
}
#endif

int main (int argc, char** argv)
{
    if (argc != 2)
        return 2;

#if JUCE_WINDOWS
    SetErrorMode (SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter (endAtOnce);
#endif

    // Outside an application JUCE installs its X error handlers only with this set.
    juce::JUCEApplicationBase::createInstance = []
    { return (juce::JUCEApplicationBase*) nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;
    platform::set_program_folder_for_testing (juce::File (juce::String::fromUTF8 (argv[1])));

    juce::KnownPluginList known;
    read_known_plugins (known, saved_plugin_list_file());

    auto column = std::make_unique<plugin_list> (&known, juce::Rectangle<int> (0, 80, 150, 436));
    column->startScan();   // what a click on the scan button runs

    const auto giveUpAt = juce::Time::getMillisecondCounter() + 60000;
    auto* messages = juce::MessageManager::getInstance();
    while ((column->isThreadRunning() || ! column->getScanButton().isEnabled()) && juce::Time::getMillisecondCounter() < giveUpAt)
        messages->runDispatchLoopUntil (20);

    const bool finished = column->getScanButton().isEnabled() && ! column->isThreadRunning();
    column.reset();
    if (! finished)
        return 1;

    std::printf ("scan finished\n");
    return 0;
}
