// Effect graph costs, printed side by side (not a test):
//  1. per 256-frame block, our test gain plug-in called directly against the same gains
//     in a chain input -> gain x N -> output through the effect graph, N = 1, 4, 16;
//  2. allocations made on the audio thread after warm-up while the GUI thread edits the
//     graph (inserts, connects, moves, disconnects, deletes), counted by a replaced
//     global allocator.
#include "effects/FilterGraph.h"
#include "effects/InternalPluginFormat.h"
#include "effects/PluginCreation.h"
#include "platform/paths.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <vector>

//==============================================================================
// Every allocation of the process passes here; those made on the audio thread are counted.
namespace
{
    thread_local bool onAudioThread = false;
    thread_local bool tracing = false;
    std::atomic<long> audioThreadAllocations { 0 };
    std::atomic<bool> traceAllocations { false };

    void noteAllocation()
    {
        if (! onAudioThread)
            return;
        const auto count = audioThreadAllocations.fetch_add (1, std::memory_order_relaxed);
        // DESKPANEL_BENCH_TRACE=1: where the first few come from.
        if (traceAllocations && count < 6 && ! tracing)
        {
            tracing = true;
            void* frames[24];
            const int n = backtrace (frames, 24);
            std::fprintf (stderr, "--- allocation %ld on the audio thread\n", count + 1);
            backtrace_symbols_fd (frames, n, 2);
            tracing = false;
        }
    }
}

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);

    void* malloc (size_t size)
    {
        noteAllocation();
        return __libc_malloc (size);
    }
    void* calloc (size_t n, size_t size)
    {
        noteAllocation();
        return __libc_calloc (n, size);
    }
    void* realloc (void* p, size_t size)
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }
}

void* operator new (size_t size)
{
    noteAllocation();
    if (auto* p = __libc_malloc (size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[] (size_t size) { return operator new (size); }
void* operator new (size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __libc_malloc (size ? size : 1);
}
void* operator new[] (size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation();
    return __libc_malloc (size ? size : 1);
}
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, size_t) noexcept { std::free (p); }
void operator delete[] (void* p, size_t) noexcept { std::free (p); }

//==============================================================================
namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;
    using Clock = std::chrono::steady_clock;

    juce::File builtGain()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getSiblingFile ("tests").getChildFile ("plugins").getChildFile ("dp_gain.so");
    }

    juce::PluginDescription gainDescription()
    {
        juce::PluginDescription d;
        d.name = "dp_gain";
        d.pluginFormatName = "VST";
        d.fileOrIdentifier = "./vst/dp_gain.so";
        return d;
    }

    // Nanoseconds per block: the fastest of several rounds (the machine's other work only
    // ever adds time).
    template <typename Render>
    double nanosecondsPerBlock (Render&& render)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int i = 0; i < 200; ++i)
            render (buffer, midi);

        std::vector<double> rounds;
        for (int round = 0; round < 15; ++round)
        {
            constexpr int blocks = 2000;
            const auto start = Clock::now();
            for (int i = 0; i < blocks; ++i)
            {
                buffer.setSample (0, 0, 0.5f);
                render (buffer, midi);
            }
            rounds.push_back (std::chrono::duration<double, std::nano> (Clock::now() - start).count() / blocks);
        }
        return *std::min_element (rounds.begin(), rounds.end());
    }

    void chain (FilterGraph& graph, int length)
    {
        auto description = gainDescription();
        auto previous = graph.nodeAtIndex (0)->nodeID;   // the audio input
        const auto output = graph.nodeAtIndex (1)->nodeID;
        for (int i = 0; i < length; ++i)
        {
            graph.insertPlugin (&description, 0.5, (i + 1) / (double) (length + 2));
            const auto gain = graph.nodeAtIndex (graph.getNumNodes() - 1)->nodeID;
            for (int c = 0; c < 2; ++c)
                graph.connectPins (previous, c, gain, c);
            previous = gain;
        }
        for (int c = 0; c < 2; ++c)
            graph.connectPins (previous, c, output, c);
    }

    void settle()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    // The device's audio thread: one block every 2 ms through the graph.
    struct AudioThread : juce::Thread
    {
        explicit AudioThread (juce::AudioProcessorGraph& g) : Thread ("bench audio"), graph (g) {}

        void run() override
        {
            onAudioThread = true;
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            while (! threadShouldExit())
            {
                buffer.clear();
                midi.clear();
                graph.processBlock (buffer, midi);
                if (++blocks == 200)
                    warmedUp = true;
                if (warmedUp && ! counting)
                {
                    audioThreadAllocations = 0;
                    counting = true;
                }
                wait (2);
            }
            onAudioThread = false;
        }

        juce::AudioProcessorGraph& graph;
        std::atomic<long> blocks { 0 };
        std::atomic<bool> warmedUp { false }, counting { false };
    };
}

int main()
{
    juce::ScopedJuceInitialiser_GUI gui;

    auto folder = juce::File::createTempFile ("deskpanel-bench");
    folder.getChildFile ("vst").createDirectory();
    if (! builtGain().copyFileTo (folder.getChildFile ("vst/dp_gain.so")))
    {
        std::printf ("the test gain plug-in was not found at %s (build the tests)\n", builtGain().getFullPathName().toRawUTF8());
        return 1;
    }
    platform::set_program_folder_for_testing (folder);

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VSTPluginFormat());
    formats.addFormat (new InternalPluginFormat());

    std::printf ("Effect graph, %d-frame blocks at %.0f Hz, stereo, our test gain plug-in\n", blockSize, sampleRate);
    std::printf ("%-8s %14s %14s %10s\n", "chain", "direct ns", "graph ns", "overhead");

    for (int length : { 1, 4, 16 })
    {
        // The gains called one after another on one buffer...
        std::vector<std::unique_ptr<juce::AudioPluginInstance>> gains;
        for (int i = 0; i < length; ++i)
        {
            juce::String error;
            gains.push_back (createPluginInstance (formats, gainDescription(), sampleRate, blockSize, error));
            gains.back()->setPlayConfigDetails (2, 2, sampleRate, blockSize);
            gains.back()->prepareToPlay (sampleRate, blockSize);
        }
        const auto direct = nanosecondsPerBlock ([&] (juce::AudioBuffer<float>& b, juce::MidiBuffer& m)
                                                 {
            for (auto& g : gains)
                g->processBlock (b, m); });
        gains.clear();

        // ...and the same chain between the graph's input and output.
        FilterGraph graph (formats);
        chain (graph, length);
        graph.getGraph().setPlayConfigDetails (2, 2, sampleRate, blockSize);
        graph.getGraph().prepareToPlay (sampleRate, blockSize);
        settle();
        const auto throughGraph = nanosecondsPerBlock ([&] (juce::AudioBuffer<float>& b, juce::MidiBuffer& m)
                                                       { graph.getGraph().processBlock (b, m); });
        graph.getGraph().releaseResources();

        std::printf ("%-8d %14.0f %14.0f %9.1f%%\n", length, direct, throughGraph, (throughGraph / direct - 1.0) * 100.0);
    }

    // Allocations on the audio thread while the graph is edited.
    {
        FilterGraph graph (formats);
        chain (graph, 4);
        graph.getGraph().setPlayConfigDetails (2, 2, sampleRate, blockSize);
        graph.getGraph().prepareToPlay (sampleRate, blockSize);
        settle();

        AudioThread audio (graph.getGraph());
        audio.startThread (juce::Thread::Priority::highest);
        while (! audio.counting)
            settle();
        traceAllocations = std::getenv ("DESKPANEL_BENCH_TRACE") != nullptr;

        auto description = gainDescription();
        const auto blocksBefore = audio.blocks.load();
        int edits = 0;
        const auto end = Clock::now() + std::chrono::seconds (3);
        while (Clock::now() < end)
        {
            graph.insertPlugin (&description, 0.2, 0.2);
            const auto added = graph.nodeAtIndex (graph.getNumNodes() - 1)->nodeID;
            graph.connectPins (graph.nodeAtIndex (0)->nodeID, 0, added, 0);
            graph.connectPins (added, 0, graph.nodeAtIndex (1)->nodeID, 0);
            graph.storeNodePosition (added, 0.3, 0.7);
            settle();
            graph.disconnectPins (added, 0, graph.nodeAtIndex (1)->nodeID, 0);
            graph.deleteNode (added);
            settle();
            edits += 6;
        }
        const auto allocations = audioThreadAllocations.load();
        const auto blocks = audio.blocks.load() - blocksBefore;
        audio.stopThread (2000);
        std::printf ("\nAudio thread during %d graph edits over 3 s: %ld blocks, %ld allocations after warm-up\n",
                     edits, blocks, allocations);
        std::printf ("(DESKPANEL_BENCH_TRACE=1 prints where the first ones come from)\n");
    }

    platform::set_program_folder_for_testing ({});
    folder.deleteRecursively();
    return 0;
}
