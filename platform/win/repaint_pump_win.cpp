#include "platform/repaint_pump.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace platform
{
namespace
{
    // A window counts as without vertical blanks once none came for this long (they come
    // every 16 ms or so on a working display).
    constexpr juce::uint32 staleAfterMs = 100;
    // The pump's period while some window needs it, and its check period otherwise.
    constexpr int pumpIntervalMs = 16, checkIntervalMs = 250;

    // Notes when a window last saw a vertical blank.
    struct VBlankWatch : juce::ComponentPeer::VBlankListener
    {
        explicit VBlankWatch (juce::ComponentPeer* p) : peer (p) { peer->addVBlankListener (this); }
        ~VBlankWatch() override
        {
            if (juce::ComponentPeer::isValidPeer (peer))
                peer->removeVBlankListener (this);
        }
        void onVBlank() override { lastVBlank = juce::Time::getMillisecondCounter(); }

        bool isStale (juce::uint32 now) const { return now - lastVBlank > staleAfterMs; }

        juce::ComponentPeer* const peer;
        juce::uint32 lastVBlank = juce::Time::getMillisecondCounter();   // grace period after creation
    };

    class RepaintPump : public juce::DeletedAtShutdown, private juce::Timer
    {
    public:
        RepaintPump() { startTimer (checkIntervalMs); }
        ~RepaintPump() override { stopTimer(); }

    private:
        void timerCallback() override
        {
            watches.erase (std::remove_if (watches.begin(), watches.end(),
                                           [] (const auto& w) { return ! juce::ComponentPeer::isValidPeer (w->peer); }),
                           watches.end());

            const auto now = juce::Time::getMillisecondCounter();
            bool anyStale = false;
            for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            {
                auto* peer = juce::ComponentPeer::getPeer (i);
                auto& watch = watchFor (peer);
                if (watch.isStale (now))
                {
                    anyStale = true;
                    // What JUCE itself does for input: hand the pending areas to the system
                    // and paint them now.
                    peer->performAnyPendingRepaintsNow();
                }
            }

            const int wanted = anyStale ? pumpIntervalMs : checkIntervalMs;
            if (getTimerInterval() != wanted)
                startTimer (wanted);
        }

        VBlankWatch& watchFor (juce::ComponentPeer* peer)
        {
            for (auto& w : watches)
                if (w->peer == peer)
                    return *w;
            watches.push_back (std::make_unique<VBlankWatch> (peer));
            return *watches.back();
        }

        std::vector<std::unique_ptr<VBlankWatch>> watches;
    };
}

void keep_windows_repainting()
{
    static RepaintPump* pump = nullptr;   // deleted at shutdown by JUCE (DeletedAtShutdown)
    if (pump == nullptr)
        pump = new RepaintPump();
}
}
