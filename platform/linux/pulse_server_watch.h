#pragma once
#include "platform/linux/pulse_api.h"
#include <juce_core/juce_core.h>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform
{
// A sink or (non-monitor) source of the sound server.
struct PulseEndpoint
{
    juce::String description;   // what the user sees, and our device name
    juce::String name;          // the server's name for it
    int rate = 0, channels = 0;
    juce::uint32 index = 0;     // the server's number for it: a later endpoint has a higher one

    bool operator== (const PulseEndpoint& o) const
    {
        return description == o.description && name == o.name && rate == o.rate && channels == o.channels
            && index == o.index;
    }
};

struct PulseEndpoints
{
    std::vector<PulseEndpoint> outputs, inputs;
    juce::String defaultSink, defaultSource;

    bool operator== (const PulseEndpoints& o) const
    {
        return outputs == o.outputs && inputs == o.inputs && defaultSink == o.defaultSink && defaultSource == o.defaultSource;
    }
    bool operator!= (const PulseEndpoints& o) const   { return ! operator== (o); }
};

// Keeps the server's endpoint lists, on a threaded main loop of its own: fetched on request and
// again whenever the server reports that sinks, sources or its defaults changed. Never starts
// a server; without one (or without its client library) the lists are empty.
class PulseServerWatch
{
public:
    // changed: called on the watch's thread after every new set of lists.
    explicit PulseServerWatch (std::function<void()> changed);
    ~PulseServerWatch();

    // Connects if needed, fetches the lists anew and waits for them (at most timeoutMs).
    PulseEndpoints fetch (int timeoutMs);
    PulseEndpoints latest() const;

private:
    std::function<void()> changed;
    const PulseApi* pa = nullptr;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;

    // Main loop side (under its lock).
    PulseEndpoints collecting;
    int outstanding = 0;
    bool refreshAgain = false;
    juce::uint64 requested = 0, started = 0;

    // Shared with fetch().
    mutable std::mutex listLock;
    std::condition_variable listReady;
    PulseEndpoints lists;
    juce::uint64 completed = 0;

    bool connect();
    void dropContext();
    void refresh();
    void requestDone();
    void publish (const PulseEndpoints& newLists, juce::uint64 upTo);

    JUCE_DECLARE_NON_COPYABLE (PulseServerWatch)
};
}
