#include "pulse_session.h"

namespace simaudio
{
namespace
{
    void signal_loop (pa_threaded_mainloop* loop)   { pa_threaded_mainloop_signal (loop, 0); }
}

PulseSession::PulseSession()
{
    loop = pa_threaded_mainloop_new();
    if (loop == nullptr)
        return;

    auto* ctx = pa_context_new (pa_threaded_mainloop_get_api (loop), "deskpanel simulated device");
    if (ctx == nullptr || pa_threaded_mainloop_start (loop) < 0)
    {
        if (ctx != nullptr)
            pa_context_unref (ctx);
        pa_threaded_mainloop_free (loop);
        loop = nullptr;
        return;
    }

    pa_threaded_mainloop_lock (loop);
    pa_context_set_state_callback (ctx, [] (pa_context*, void* l) { signal_loop ((pa_threaded_mainloop*) l); }, loop);

    if (pa_context_connect (ctx, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0)
    {
        for (;;)
        {
            const auto state = pa_context_get_state (ctx);
            if (state == PA_CONTEXT_READY || ! PA_CONTEXT_IS_GOOD (state))
                break;
            pa_threaded_mainloop_wait (loop);
        }
    }

    if (pa_context_get_state (ctx) == PA_CONTEXT_READY)
    {
        context = ctx;
    }
    else
    {
        pa_context_set_state_callback (ctx, nullptr, nullptr);
        pa_context_disconnect (ctx);
        pa_context_unref (ctx);
    }

    pa_threaded_mainloop_unlock (loop);
}

PulseSession::~PulseSession()
{
    if (loop == nullptr)
        return;

    pa_threaded_mainloop_lock (loop);
    if (context != nullptr)
    {
        pa_context_set_state_callback (context, nullptr, nullptr);
        pa_context_disconnect (context);
        pa_context_unref (context);
    }
    pa_threaded_mainloop_unlock (loop);

    pa_threaded_mainloop_stop (loop);
    pa_threaded_mainloop_free (loop);
}

void PulseSession::wait (pa_operation* operation)
{
    if (operation == nullptr)
        return;

    while (pa_operation_get_state (operation) == PA_OPERATION_RUNNING
           && PA_CONTEXT_IS_GOOD (pa_context_get_state (context)))
        pa_threaded_mainloop_wait (loop);

    pa_operation_unref (operation);
}

std::uint32_t PulseSession::loadModule (const std::string& name, const std::string& argument)
{
    if (! connected())
        return PA_INVALID_INDEX;

    struct Result { pa_threaded_mainloop* loop; std::uint32_t index = PA_INVALID_INDEX; } result { loop };
    Lock lock (*this);
    wait (pa_context_load_module (context, name.c_str(), argument.c_str(),
                                  [] (pa_context*, std::uint32_t index, void* r)
                                  {
                                      auto* res = (Result*) r;
                                      res->index = index;
                                      signal_loop (res->loop);
                                  }, &result));
    return result.index;
}

bool PulseSession::unloadModule (std::uint32_t index)
{
    if (! connected() || index == PA_INVALID_INDEX)
        return false;

    struct Result { pa_threaded_mainloop* loop; bool ok = false; } result { loop };
    Lock lock (*this);
    wait (pa_context_unload_module (context, index,
                                    [] (pa_context*, int success, void* r)
                                    {
                                        auto* res = (Result*) r;
                                        res->ok = success != 0;
                                        signal_loop (res->loop);
                                    }, &result));
    return result.ok;
}

std::vector<PulseSession::Module> PulseSession::modules()
{
    struct Result { pa_threaded_mainloop* loop; std::vector<Module> list; } result { loop, {} };
    if (! connected())
        return {};

    Lock lock (*this);
    wait (pa_context_get_module_info_list (context,
                                           [] (pa_context*, const pa_module_info* info, int eol, void* r)
                                           {
                                               auto* res = (Result*) r;
                                               if (eol == 0 && info != nullptr)
                                                   res->list.push_back ({ info->index,
                                                                          info->name != nullptr ? info->name : "",
                                                                          info->argument != nullptr ? info->argument : "" });
                                               else
                                                   signal_loop (res->loop);
                                           }, &result));
    return result.list;
}
}
