#include "platform/linux/pulse_server_watch.h"

namespace platform
{
namespace
{
    struct LoopLock
    {
        LoopLock (const PulseApi& api, pa_threaded_mainloop* l) : pa (api), loop (l)   { pa.pa_threaded_mainloop_lock (loop); }
        ~LoopLock()                                                                    { pa.pa_threaded_mainloop_unlock (loop); }
        const PulseApi& pa;
        pa_threaded_mainloop* loop;
    };

    // Issues one request; false when the connection cannot take it.
    bool issued (const PulseApi& pa, pa_operation* operation)
    {
        if (operation == nullptr)
            return false;
        pa.pa_operation_unref (operation);
        return true;
    }
}

PulseServerWatch::PulseServerWatch (std::function<void()> onChange)
    : changed (std::move (onChange)), pa (pulse_api())
{
    if (pa == nullptr)
        return;

    loop = pa->pa_threaded_mainloop_new();
    if (loop != nullptr && pa->pa_threaded_mainloop_start (loop) < 0)
    {
        pa->pa_threaded_mainloop_free (loop);
        loop = nullptr;
    }
}

PulseServerWatch::~PulseServerWatch()
{
    if (loop == nullptr)
        return;

    {
        LoopLock lock (*pa, loop);
        dropContext();
    }
    pa->pa_threaded_mainloop_stop (loop);
    pa->pa_threaded_mainloop_free (loop);
}

void PulseServerWatch::dropContext()
{
    if (context == nullptr)
        return;

    pa->pa_context_set_state_callback (context, nullptr, nullptr);
    pa->pa_context_set_subscribe_callback (context, nullptr, nullptr);
    pa->pa_context_disconnect (context);
    pa->pa_context_unref (context);
    context = nullptr;
    outstanding = 0;
    refreshAgain = false;
}

bool PulseServerWatch::connect()
{
    if (context != nullptr && pa->pa_context_get_state (context) == PA_CONTEXT_READY)
        return true;

    dropContext();
    context = pa->pa_context_new (pa->pa_threaded_mainloop_get_api (loop), "deskpanel");
    if (context == nullptr)
        return false;

    pa->pa_context_set_state_callback (context, [] (pa_context* c, void* self)
    {
        auto& watch = *(PulseServerWatch*) self;
        watch.pa->pa_threaded_mainloop_signal (watch.loop, 0);

        if (! PA_CONTEXT_IS_GOOD (watch.pa->pa_context_get_state (c)) && watch.context == c)
        {
            // The server went away: pending requests are void and there are no endpoints.
            watch.outstanding = 0;
            watch.refreshAgain = false;
            watch.publish ({}, watch.requested);
        }
    }, this);

    if (pa->pa_context_connect (context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
    {
        dropContext();
        return false;
    }

    for (;;)
    {
        const auto state = pa->pa_context_get_state (context);
        if (state == PA_CONTEXT_READY)
            break;
        if (! PA_CONTEXT_IS_GOOD (state))
        {
            dropContext();
            return false;
        }
        pa->pa_threaded_mainloop_wait (loop);
    }

    pa->pa_context_set_subscribe_callback (context, [] (pa_context*, pa_subscription_event_type_t, uint32_t, void* self)
    {
        ((PulseServerWatch*) self)->refresh();
    }, this);

    issued (*pa, pa->pa_context_subscribe (context, (pa_subscription_mask_t) (PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE
                                                                      | PA_SUBSCRIPTION_MASK_SERVER),
                                  nullptr, nullptr));
    return true;
}

void PulseServerWatch::refresh()
{
    ++requested;

    if (outstanding > 0)
    {
        refreshAgain = true;   // one more round once this one is in
        return;
    }

    started = requested;
    collecting = {};

    auto sinkInfo = [] (pa_context*, const pa_sink_info* info, int eol, void* self)
    {
        auto& watch = *(PulseServerWatch*) self;
        if (eol != 0 || info == nullptr)
            return watch.requestDone();

        watch.collecting.outputs.push_back ({ juce::String::fromUTF8 (info->description != nullptr ? info->description : info->name),
                                              juce::String::fromUTF8 (info->name),
                                              (int) info->sample_spec.rate, (int) info->sample_spec.channels, info->index });
    };

    auto sourceInfo = [] (pa_context*, const pa_source_info* info, int eol, void* self)
    {
        auto& watch = *(PulseServerWatch*) self;
        if (eol != 0 || info == nullptr)
            return watch.requestDone();

        // "Monitor of …" hears an output; it is no microphone.
        if (info->monitor_of_sink != PA_INVALID_INDEX)
            return;

        watch.collecting.inputs.push_back ({ juce::String::fromUTF8 (info->description != nullptr ? info->description : info->name),
                                             juce::String::fromUTF8 (info->name),
                                             (int) info->sample_spec.rate, (int) info->sample_spec.channels, info->index });
    };

    auto serverInfo = [] (pa_context*, const pa_server_info* info, void* self)
    {
        auto& watch = *(PulseServerWatch*) self;
        if (info != nullptr)
        {
            watch.collecting.defaultSink = juce::String::fromUTF8 (info->default_sink_name);
            watch.collecting.defaultSource = juce::String::fromUTF8 (info->default_source_name);
        }
        watch.requestDone();
    };

    outstanding = 0;
    if (context != nullptr)
    {
        outstanding += issued (*pa, pa->pa_context_get_server_info (context, serverInfo, this)) ? 1 : 0;
        outstanding += issued (*pa, pa->pa_context_get_sink_info_list (context, sinkInfo, this)) ? 1 : 0;
        outstanding += issued (*pa, pa->pa_context_get_source_info_list (context, sourceInfo, this)) ? 1 : 0;
    }

    if (outstanding < 3)
    {
        outstanding = 0;
        refreshAgain = false;
        publish ({}, requested);
    }
}

void PulseServerWatch::requestDone()
{
    if (outstanding == 0 || --outstanding > 0)
        return;

    publish (collecting, started);

    if (refreshAgain)
    {
        refreshAgain = false;
        --requested;   // refresh() counts it again
        refresh();
    }
}

void PulseServerWatch::publish (const PulseEndpoints& newLists, juce::uint64 upTo)
{
    {
        std::lock_guard<std::mutex> lock (listLock);
        lists = newLists;
        completed = std::max (completed, upTo);
    }
    listReady.notify_all();

    if (changed)
        changed();
}

PulseEndpoints PulseServerWatch::fetch (int timeoutMs)
{
    if (loop == nullptr)
        return {};

    juce::uint64 target;
    {
        LoopLock lock (*pa, loop);
        if (! connect())
        {
            publish ({}, requested);
            return {};
        }
        refresh();
        target = requested;
    }

    std::unique_lock<std::mutex> lock (listLock);
    listReady.wait_for (lock, std::chrono::milliseconds (timeoutMs), [&] { return completed >= target; });
    return lists;
}

PulseEndpoints PulseServerWatch::latest() const
{
    std::lock_guard<std::mutex> lock (listLock);
    return lists;
}
}
