// A window's repaints that no input of its own asked for (device events, timers, messages)
// must reach the screen, also where the display never reports a vertical blank (Wine here).
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "platform/repaint_pump.h"

namespace
{
    struct CountingWindow : juce::Component
    {
        CountingWindow()
        {
            setOpaque (true);
            setBounds (100, 100, 200, 120);
            addToDesktop (juce::ComponentPeer::windowIsTemporary);
            setVisible (true);
        }
        ~CountingWindow() override { removeFromDesktop(); }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::black);
            ++paints;
        }

        std::atomic<int> paints { 0 };
    };

    bool dispatchUntil (const std::function<bool()>& done, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
        while (! done())
        {
            if (juce::Time::getMillisecondCounter() > end)
                return false;
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
        return true;
    }
}

TEST (WinRepaint, RepaintFromAMessageIsPainted)
{
    platform::keep_windows_repainting();
    CountingWindow window;
    ASSERT_TRUE (dispatchUntil ([&] { return window.paints > 0; }, 5000)) << "the window was never painted";
    dispatchUntil ([] { return false; }, 300);   // let the first paints settle

    for (int round = 0; round < 3; ++round)
    {
        const int before = window.paints;
        juce::MessageManager::callAsync ([&window] { window.repaint(); });
        EXPECT_TRUE (dispatchUntil ([&] { return window.paints > before; }, 3000))
            << "round " << round << ": a repaint asked for by a message was not painted";
    }
}
