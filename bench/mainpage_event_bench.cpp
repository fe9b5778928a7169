// Benchmark (built with DESKPANEL_BENCHMARKS, run by tools/bench/mainpage_events.sh): from the
// simulated device reporting new parameters (event 3) to the end of the main page's
// refresh, alone and under a storm of 1,000 events a second for 10 seconds.
#include "support/mainpage_test_support.h"
#include <atomic>
#include <mutex>
#include <thread>

namespace
{
    using Clock = std::chrono::steady_clock;

    // The main page, noting when each parameter refresh (its handling of the device page's
    // "hard_have_new_para") ends.
    struct TimedPage : public left_panel
    {
        void handleMessage (const juce::Message& message) override
        {
            left_panel::handleMessage (message);
            if (auto* m = dynamic_cast<const my_message*> (&message); m != nullptr && m->command == my_message_commands::hardHaveNewPara)
                ends.push_back (Clock::now());
        }
        std::vector<Clock::time_point> ends;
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
    void buildTimedPage()
    {
        window = std::make_unique<juce::DocumentWindow> ("main page", juce::Colours::black, 0, true);
        page = std::make_unique<TimedPage>();
        page->setBounds (0, 0, 1008, 566);
        window->setContentNonOwned (page.get(), true);
        window->setVisible (true);   // painted as the user sees it
    }

    TimedPage& timed() { return static_cast<TimedPage&> (*page); }

    // Reports `count` events, one every `periodUs`, from a thread of their own; returns
    // the latency of each, in milliseconds, in order.
    std::vector<double> run (int count, int periodUs)
    {
        timed().ends.clear();
        std::vector<Clock::time_point> fired ((size_t) count);
        std::atomic<bool> done { false };
        std::thread reporter ([&]
        {
            auto next = Clock::now();
            for (int i = 0; i < count; ++i)
            {
                std::this_thread::sleep_until (next);
                const auto block = blockNumber (i);
                fired[(size_t) i] = Clock::now();
                sim->setParameters (block.data());
                next += std::chrono::microseconds (periodUs);
            }
            done = true;
        });

        std::vector<long> rss { rssKb() };
        auto lastSample = juce::Time::getMillisecondCounter();
        run_until ([&]
        {
            if (juce::Time::getMillisecondCounter() - lastSample > 2500)
            {
                rss.push_back (rssKb());
                lastSample = juce::Time::getMillisecondCounter();
            }
            return done && (int) timed().ends.size() >= count;
        }, count * periodUs / 1000 + 20000);
        reporter.join();
        settle();
        rss.push_back (rssKb());

        std::vector<double> latencies;
        for (size_t i = 0; i < timed().ends.size() && i < fired.size(); ++i)
            latencies.push_back (std::chrono::duration<double, std::milli> (timed().ends[i] - fired[i]).count());

        juce::String memory;
        for (auto kb : rss)
            memory << juce::String (kb / 1024.0, 1) << " ";
        std::fprintf (stderr, "%d events, one every %d us: %d refreshes, p50 %.2f ms, p99 %.2f ms, max %.2f ms; RSS MB over time: %s\n",
                      count, periodUs, (int) timed().ends.size(), percentile (latencies, 0.5), percentile (latencies, 0.99),
                      percentile (latencies, 1.0), memory.toRawUTF8());

        // No event lost, and the page ends on the last block the device reported.
        EXPECT_EQ ((int) timed().ends.size(), count);
        const auto last = blockNumber (count - 1);
        EXPECT_EQ (device().parameterBlock[9] | (device().parameterBlock[23] << 8), (count - 1) & 0xffff);
        EXPECT_EQ ((int) page->levelSlider1->getValue(), last[3]);
        EXPECT_EQ ((int) page->levelSlider3->getValue(), last[6]);
        EXPECT_EQ (page->duckSwitch->getToggleState(), last[7] != 0);
        EXPECT_EQ (page->hardwareOn->getToggleState(), last[11] != 0);
        EXPECT_EQ (sends(), 0);
        return latencies;
    }
};

TEST_F (MainPageEventBenchmark, DeviceEventToRefreshedPage)
{
    buildTimedPage();
    connect ("ZR7");

    run (300, 20000);           // alone: one event every 20 ms
    run (10000, 1000);          // storm: 1,000 events a second for 10 s
    run (300, 20000);           // and alone again afterwards
}
