// Plug-in scan costs, printed side by side (not a test):
//  1. per plug-in, a scan of the vst folder (20 copies of our test gain) against a bare load
//     of the same files: the library opened, its entry point found and closed again, and a
//     plug-in instance made and released through JUCE's VST format;
//  2. the longest time the GUI thread delivers no message while the plug-in list column
//     scans those 20 plug-ins on its thread, against the same time with the column idle.
#include "effects/known_plugins.h"
#include "effects/plugin_list.h"
#include "platform/paths.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
    constexpr int pluginCount = 20;
    constexpr int rounds = 5;

    double nowMs()
    {
        return juce::Time::getMillisecondCounterHiRes();
    }

    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }

    juce::File testGain()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
            .getParentDirectory()
            .getSiblingFile ("tests")
            .getChildFile ("plugins")
#if JUCE_WINDOWS
            .getChildFile ("dp_gain.dll");
#else
            .getChildFile ("dp_gain.so");
#endif
    }

    // The vst folder filled with copies of the gain under names of their own, so each is a
    // library the system loads afresh.
    juce::Array<juce::File> fillVstFolder (const juce::File& source)
    {
        juce::Array<juce::File> files;
        vst_folder().createDirectory();
        for (int i = 1; i <= pluginCount; ++i)
        {
            auto copy = vst_folder().getChildFile ("gain_" + juce::String (i).paddedLeft ('0', 2) + source.getFileExtension());
            source.copyFileTo (copy);
            files.add (copy);
        }
        return files;
    }

    // Milliseconds per file: the library opened, its entry point looked up, closed.
    double bareLibraryLoad (const juce::Array<juce::File>& files)
    {
        const auto began = nowMs();
        for (auto& file : files)
        {
            juce::DynamicLibrary library;
            if (! library.open (file.getFullPathName()) || library.getFunction ("VSTPluginMain") == nullptr)
                std::fprintf (stderr, "could not load %s\n", file.getFullPathName().toRawUTF8());
        }
        return (nowMs() - began) / files.size();
    }

    // Milliseconds per file: a plug-in instance made and released through the VST format.
    double bareInstanceLoad (juce::VSTPluginFormat& format, const juce::Array<juce::File>& files)
    {
        const auto began = nowMs();
        for (auto& file : files)
        {
            juce::PluginDescription description;
            description.pluginFormatName = format.getName();
            description.fileOrIdentifier = file.getFullPathName();
            juce::String error;
            if (format.createInstanceFromDescription (description, 48000.0, 256, error) == nullptr)
                std::fprintf (stderr, "no instance of %s: %s\n", file.getFullPathName().toRawUTF8(), error.toRawUTF8());
        }
        return (nowMs() - began) / files.size();
    }

    // Milliseconds per file: the scan the column runs, into an empty list.
    double scanPerPlugin (juce::VSTPluginFormat& format)
    {
        juce::KnownPluginList list;
        std::atomic<bool> inProgress { false };
        const auto began = nowMs();
        const int scanned = scan_vst_folder (list, format, inProgress, []
                                             { return false; });
        const auto elapsed = nowMs() - began;
        if (list.getNumTypes() != pluginCount)
            std::fprintf (stderr, "the scan found %d plug-ins in %d files\n", list.getNumTypes(), scanned);
        return elapsed / pluginCount;
    }

    // Records the longest gap between two deliveries of a 1 ms timer on the GUI thread.
    struct StallProbe : juce::Timer
    {
        void timerCallback() override
        {
            const auto now = nowMs();
            if (last > 0.0)
                longest = std::max (longest, now - last);
            last = now;
        }

        void begin()
        {
            last = 0.0;
            longest = 0.0;
            startTimer (1);
        }

        double last = 0.0, longest = 0.0;
    };

    struct StallFigures
    {
        double scanningMs, idleMs, longestStallMs, idleStallMs;
    };

    // The column on screen scans the vst folder; the GUI thread's longest stall meanwhile,
    // and over as long a time with the column idle.
    StallFigures guiStallDuringScan()
    {
        juce::KnownPluginList list;
        plugin_list column (&list, { 0, 80, 150, 600 });
        column.setBounds (0, 0, 150, 680);
        column.addToDesktop (0);
        column.setVisible (true);
        auto* messages = juce::MessageManager::getInstance();
        messages->runDispatchLoopUntil (300);

        StallProbe probe;
        probe.begin();
        const auto began = nowMs();
        column.startScan();
        while (column.isThreadRunning() || ! column.getScanButton().isEnabled())
            messages->runDispatchLoopUntil (5);
        const auto scanning = nowMs() - began;
        const auto scanStall = probe.longest;

        probe.begin();
        const auto idleBegan = nowMs();
        while (nowMs() - idleBegan < scanning)
            messages->runDispatchLoopUntil (5);
        const auto idleStall = probe.longest;
        probe.stopTimer();

        if (list.getNumTypes() != pluginCount)
            std::fprintf (stderr, "the column's scan found %d plug-ins\n", list.getNumTypes());
        return { scanning, nowMs() - idleBegan, scanStall, idleStall };
    }
}

int main()
{
    // Outside an application JUCE installs its X error handlers only with this set.
    juce::JUCEApplicationBase::createInstance = []
    { return (juce::JUCEApplicationBase*) nullptr; };
    juce::ScopedJuceInitialiser_GUI gui;

    const auto source = testGain();
    if (! source.existsAsFile())
    {
        std::fprintf (stderr, "no test gain at %s (build test_plugins)\n", source.getFullPathName().toRawUTF8());
        return 1;
    }

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("plugin_scan_bench", {}, false);
    folder.createDirectory();
    platform::set_program_folder_for_testing (folder);
    scan_crash_marker().deleteFile();
    const auto files = fillVstFolder (source);

    juce::VSTPluginFormat format;
    std::vector<double> library, instance, scan;
    for (int round = 0; round < rounds; ++round)
    {
        library.push_back (bareLibraryLoad (files));
        instance.push_back (bareInstanceLoad (format, files));
        scan.push_back (scanPerPlugin (format));
    }

    std::printf ("Plug-in scan, %d copies of the test gain, median of %d rounds (ms per plug-in)\n", pluginCount, rounds);
    std::printf ("  %-44s %8.3f  (1.00x)\n", "bare load: library opened, entry found", median (library));
    std::printf ("  %-44s %8.3f  (%.2fx)\n", "bare load: instance made through JUCE", median (instance), median (instance) / median (library));
    std::printf ("  %-44s %8.3f  (%.2fx library, %.2fx instance)\n", "scan of the vst folder", median (scan),
                 median (scan) / median (library), median (scan) / median (instance));

    std::vector<double> stalls, idleStalls, durations;
    for (int round = 0; round < rounds; ++round)
    {
        const auto figures = guiStallDuringScan();
        stalls.push_back (figures.longestStallMs);
        idleStalls.push_back (figures.idleStallMs);
        durations.push_back (figures.scanningMs);
    }

    std::printf ("Longest GUI stall, the plug-in list column scanning %d plug-ins (1 ms timer; %d rounds)\n", pluginCount, rounds);
    std::printf ("  %-44s %8.1f ms (median %.1f ms), scan %.1f ms\n", "during the scan: worst", *std::max_element (stalls.begin(), stalls.end()),
                 median (stalls), median (durations));
    std::printf ("  %-44s %8.1f ms (median %.1f ms)\n", "column idle as long: worst", *std::max_element (idleStalls.begin(), idleStalls.end()),
                 median (idleStalls));
    std::printf ("  goal: at most 100 ms during the scan\n");

    scan_crash_marker().deleteFile();
    platform::set_program_folder_for_testing ({});
    folder.deleteRecursively();
    return 0;
}
