// Benchmark (built with DESKPANEL_BENCHMARKS, run by tools/bench/mainpage_events.sh): from the
// simulated device reporting new parameters (event 3) to the end of the main page's handling
// of the device page's "hard_have_new_para" (its refresh of every control), and to the end of
// the repaint that follows on the window's next frame, alone and under a storm of 1,000 events
// a second for 10 seconds. Beside each run, a bare JUCE window of the same size under the
// same load (a thread posting a message that is handed on once more and repaints a small
// area), and for the slowest events where their time went: the two hops, the repaints in
// between and how long the message thread waited for a CPU.
#include "support/mainpage_test_support.h"
#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

namespace
{
    using Clock = std::chrono::steady_clock;

    double ms (Clock::duration d) { return std::chrono::duration<double, std::milli> (d).count(); }

    // How long a thread has waited for a CPU while runnable, in milliseconds, from its
    // schedstat file (the scheduler's own count; 0 where the kernel does not keep it).
    double runQueueWaitMs (const std::string& schedstat)
    {
        std::ifstream in (schedstat);
        unsigned long long running = 0, waiting = 0;
        in >> running >> waiting;
        return (double) waiting / 1.0e6;
    }

    // The calling thread's.
    double runQueueWaitMs() { return runQueueWaitMs ("/proc/thread-self/schedstat"); }

    // Every thread's of this process.
    double processRunQueueWaitMs()
    {
        double total = 0;
        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
            total += runQueueWaitMs (task.getChildFile ("schedstat").getFullPathName().toStdString());
        return total;
    }

    // The share of time some task of the machine waited for a CPU over the last 10 s, in percent.
    juce::String machineCpuPressure()
    {
        return juce::File ("/proc/pressure/cpu").loadFileAsString().upToFirstOccurrenceOf (" avg60", false, false)
                   .fromFirstOccurrenceOf ("avg10=", false, false);
    }

    // What the message thread did up to each event's end.
    struct EventTrace
    {
        std::vector<Clock::time_point> ends, handedOn;   // main page done; device page handed it on
        std::vector<double> waitAtEnd;                   // runQueueWaitMs() at each end
        struct Paint { Clock::time_point start, end; };
        std::vector<Paint> paints;
        Clock::time_point paintStart;

        void clear() { ends.clear(); handedOn.clear(); waitAtEnd.clear(); paints.clear(); }
        void ended()
        {
            ends.push_back (Clock::now());
            waitAtEnd.push_back (runQueueWaitMs());
        }
        void paintStarted() { paintStart = Clock::now(); }
        void paintEnded()   { paints.push_back ({ paintStart, Clock::now() }); }
    };

    bool isNewParameters (const juce::String& command) { return command == my_message_commands::hardHaveNewPara; }

    // The main page, noting when the device page hands each parameter event on, when the
    // page's refresh (its handling of "hard_have_new_para") ends, and each repaint.
    struct TimedPage : public left_panel
    {
        void handleMessage (const juce::Message& message) override
        {
            left_panel::handleMessage (message);
            if (auto* m = dynamic_cast<const my_message*> (&message); m != nullptr && isNewParameters (m->command))
                trace.ended();
        }
        void postToMainPage (const juce::String& command, const juce::String& argument) override
        {
            if (isNewParameters (command))
                trace.handedOn.push_back (Clock::now());
            left_panel::postToMainPage (command, argument);
        }
        void paint (juce::Graphics& g) override             { trace.paintStarted(); left_panel::paint (g); }
        void paintOverChildren (juce::Graphics& g) override { left_panel::paintOverChildren (g); trace.paintEnded(); }

        EventTrace trace;
    };

    // The yardstick: a bare JUCE window of the page's size whose content is told of each event
    // by a message that it hands on once more (as the device page hands events to the main
    // page) and then repaints one control-sized area.
    struct BareContent : public juce::Component
    {
        struct Hop : public juce::MessageListener
        {
            explicit Hop (std::function<void()> h) : handler (std::move (h)) {}
            void handleMessage (const juce::Message&) override { handler(); }
            std::function<void()> handler;
        };

        BareContent() { setOpaque (true); }
        void paint (juce::Graphics& g) override             { trace.paintStarted(); g.fillAll (juce::Colours::darkgrey); }
        void paintOverChildren (juce::Graphics&) override   { trace.paintEnded(); }
        void report() { first.postMessage (new juce::Message()); }

        Hop second { [this]
        {
            repaint (251 + 12 * (int) (trace.ends.size() % 40), 180, 12, 120);
            trace.ended();
        } };
        Hop first { [this]
        {
            trace.handedOn.push_back (Clock::now());
            second.postMessage (new juce::Message());
        } };
        EventTrace trace;
    };

    long rssKb()
    {
        juce::StringArray lines;
        juce::File ("/proc/self/status").readLines (lines);
        for (auto& l : lines)
            if (l.startsWith ("VmRSS:"))
                return l.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
        return 0;
    }

    // A block that differs from the one before in every byte the page shows; bytes 9 and
    // 23 (the device's own) carry the event's number.
    std::vector<juce::uint8> blockNumber (int n)
    {
        return device_block_with ({ { 3, n % 9 }, { 4, (n / 9) % 9 }, { 5, (n + 3) % 9 }, { 6, (n + 5) % 9 },
                                    { 7, n % 4 }, { 8, (n % 3) == 1 ? 6 : 0 }, { 14, (n % 3) == 2 ? 3 : 0 },
                                    { 11, n % 2 }, { 12, (n / 2) % 2 }, { 13, (n / 4) % 2 }, { 15, (n / 8) % 2 },
                                    { 24, n % 3 }, { 25, 1 + n % 2 }, { 9, n & 0xff }, { 23, (n >> 8) & 0xff } });
    }

    double percentile (std::vector<double> v, double p)
    {
        if (v.empty())
            return 0;
        std::sort (v.begin(), v.end());
        return v[(size_t) juce::jlimit (0, (int) v.size() - 1, (int) std::ceil (p * (double) v.size()) - 1)];
    }
}

class MainPageEventBenchmark : public MainPageTest
{
protected:
    void buildWindows()
    {
        window = std::make_unique<juce::DocumentWindow> ("main page", juce::Colours::black, 0, true);
        page = std::make_unique<TimedPage>();
        page->setBounds (0, 0, 1008, 566);
        window->setContentNonOwned (page.get(), true);
        window->setVisible (true);   // painted as the user sees it

        bareWindow = std::make_unique<juce::DocumentWindow> ("bare window", juce::Colours::black, 0, true);
        bare.setBounds (0, 0, 1008, 566);
        bareWindow->setContentNonOwned (&bare, true);
        bareWindow->setTopLeftPosition (0, 600);
        bareWindow->setVisible (true);
    }

    void TearDown() override
    {
        bareWindow.reset();
        MainPageTest::TearDown();
    }

    TimedPage& timed() { return static_cast<TimedPage&> (*page); }

    struct Figures { double p50, p99, max; };

    // Reports `count` events, one every `periodUs`, from a thread of their own through
    // `report`, runs the message loop until `trace` has seen them all, and prints the figures
    // of the event-to-end latencies under `name`.
    Figures drive (const char* name, EventTrace& trace, const std::function<void (int)>& report, int count, int periodUs)
    {
        trace.clear();
        std::vector<Clock::time_point> fired ((size_t) count);
        std::atomic<bool> done { false };
        std::thread reporter ([&]
        {
            auto next = Clock::now();
            for (int i = 0; i < count; ++i)
            {
                std::this_thread::sleep_until (next);
                fired[(size_t) i] = Clock::now();
                report (i);
                next += std::chrono::microseconds (periodUs);
            }
            done = true;
        });

        const double waitBefore = runQueueWaitMs(), processWaitBefore = processRunQueueWaitMs();
        std::vector<long> rss { rssKb() };
        auto lastSample = juce::Time::getMillisecondCounter();
        run_until ([&]
        {
            if (juce::Time::getMillisecondCounter() - lastSample > 2500)
            {
                rss.push_back (rssKb());
                lastSample = juce::Time::getMillisecondCounter();
            }
            return done && (int) trace.ends.size() >= count;
        }, count * periodUs / 1000 + 20000);
        reporter.join();
        settle();
        rss.push_back (rssKb());
        const double waited = runQueueWaitMs() - waitBefore, processWaited = processRunQueueWaitMs() - processWaitBefore;

        std::vector<double> latencies;
        for (size_t i = 0; i < trace.ends.size() && i < fired.size(); ++i)
            latencies.push_back (ms (trace.ends[i] - fired[i]));
        const Figures figures { percentile (latencies, 0.5), percentile (latencies, 0.99), percentile (latencies, 1.0) };

        // To the screen: to the end of the first repaint that starts after the event's end
        // (repaints run on a 60 Hz timer of the window, not at each event).
        std::vector<double> shown;
        size_t paint = 0;
        for (size_t i = 0; i < latencies.size(); ++i)
        {
            while (paint < trace.paints.size() && trace.paints[paint].start < trace.ends[i])
                ++paint;
            if (paint < trace.paints.size())
                shown.push_back (ms (trace.paints[paint].end - fired[i]));
        }

        juce::String memory;
        for (auto kb : rss)
            memory << juce::String (kb / 1024.0, 1) << " ";
        double longestPaint = 0;
        for (auto& p : trace.paints)
            longestPaint = std::max (longestPaint, ms (p.end - p.start));
        std::fprintf (stderr, "  %-12s %5d ends, p50 %6.2f ms, p99 %6.2f ms, max %6.2f ms; on screen p50 %.2f, p99 %.2f, max %.2f ms; "
                              "%d repaints, longest %.2f ms; "
                              "waited for a CPU: message thread %.0f ms, all threads %.0f ms; "
                              "machine CPU pressure %s %%; RSS MB over time: %s\n",
                      name, (int) trace.ends.size(), figures.p50, figures.p99, figures.max, percentile (shown, 0.5),
                      percentile (shown, 0.99), percentile (shown, 1.0), (int) trace.paints.size(),
                      longestPaint, waited, processWaited, machineCpuPressure().toRawUTF8(), memory.toRawUTF8());
        printSlowest (trace, fired, latencies);
        EXPECT_EQ ((int) trace.ends.size(), count);
        return figures;
    }

    // Where the slowest events' time went: the hop to the first listener (through the
    // simulated library's thread for the page), the hop on, the repaints that ran while the
    // event was on its way and how long the message thread waited for a CPU meanwhile
    // (counted from the end of the event before).
    static void printSlowest (const EventTrace& trace, const std::vector<Clock::time_point>& fired, const std::vector<double>& latencies)
    {
        std::vector<size_t> order (latencies.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const auto shown = std::min<size_t> (3, order.size());
        std::partial_sort (order.begin(), order.begin() + (long) shown, order.end(),
                           [&] (size_t a, size_t b) { return latencies[a] > latencies[b]; });
        juce::String line ("               slowest:");
        for (size_t k = 0; k < shown; ++k)
        {
            const auto i = order[k];
            double painting = 0;
            for (auto& p : trace.paints)
                if (p.end > fired[i] && p.start < trace.ends[i])
                    painting += ms (p.end - p.start);
            const bool handedOn = i < trace.handedOn.size();
            const double waited = trace.waitAtEnd[i] - (i > 0 ? trace.waitAtEnd[i - 1] : trace.waitAtEnd[i]);
            line << juce::String::formatted (" %.1f ms (%.1f + %.1f, repaints %.1f, CPU wait %.1f)", latencies[i],
                                             handedOn ? ms (trace.handedOn[i] - fired[i]) : 0.0,
                                             handedOn ? ms (trace.ends[i] - trace.handedOn[i]) : 0.0, painting, waited);
        }
        std::fprintf (stderr, "%s\n", line.toRawUTF8());
    }

    // The same load on the bare window and then on the main page, side by side.
    void run (int count, int periodUs)
    {
        std::fprintf (stderr, "%d events, one every %d us:\n", count, periodUs);
        const auto yardstick = drive ("bare window", bare.trace, [this] (int) { bare.report(); }, count, periodUs);
        const auto ours = drive ("main page", timed().trace, [this] (int i)
        {
            const auto block = blockNumber (i);
            sim->setParameters (block.data());
        }, count, periodUs);
        std::fprintf (stderr, "  main page / bare window: p50 %.2fx, p99 %.2fx, max %.2fx\n",
                      ours.p50 / yardstick.p50, ours.p99 / yardstick.p99, ours.max / yardstick.max);

        // The page ends on the last block the device reported, and a refresh never sends.
        const auto last = blockNumber (count - 1);
        EXPECT_EQ (device().parameterBlock[9] | (device().parameterBlock[23] << 8), (count - 1) & 0xffff);
        EXPECT_EQ ((int) page->levelSlider1->getValue(), last[3]);
        EXPECT_EQ ((int) page->levelSlider3->getValue(), last[6]);
        EXPECT_EQ (page->duckSwitch->getToggleState(), last[7] != 0);
        EXPECT_EQ (page->hardwareOn->getToggleState(), last[11] != 0);
        EXPECT_EQ (sends(), 0);
    }

    BareContent bare;
    std::unique_ptr<juce::DocumentWindow> bareWindow;
};

TEST_F (MainPageEventBenchmark, DeviceEventToRefreshedPage)
{
    buildWindows();
    connect ("ZR7");

    run (300, 20000);           // alone: one event every 20 ms
    run (10000, 1000);          // storm: 1,000 events a second for 10 s
    run (300, 20000);           // and alone again afterwards
}
