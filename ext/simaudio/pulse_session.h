#pragma once
#include <pulse/pulseaudio.h>
#include <cstdint>
#include <string>
#include <vector>

namespace simaudio
{
// One client connection to the running sound server, on a threaded main loop. Never starts a
// server of its own: without one, connected() is false and every request fails quietly.
class PulseSession
{
public:
    PulseSession();
    ~PulseSession();

    bool connected() const    { return context != nullptr; }

    // Holds the main loop's lock: needed around every direct use of context().
    struct Lock
    {
        explicit Lock (const PulseSession& s) : loop (s.loop)   { if (loop) pa_threaded_mainloop_lock (loop); }
        ~Lock()                                                  { if (loop) pa_threaded_mainloop_unlock (loop); }
        pa_threaded_mainloop* loop;
    };

    struct Module
    {
        std::uint32_t index;
        std::string name, argument;
    };

    // PA_INVALID_INDEX when the module could not be loaded.
    std::uint32_t loadModule (const std::string& name, const std::string& argument);
    bool unloadModule (std::uint32_t index);
    std::vector<Module> modules();

    pa_context* getContext() const          { return context; }
    pa_threaded_mainloop* getLoop() const   { return loop; }

    // Waits (lock held) until the operation is done or the connection fails.
    void wait (pa_operation* operation);

private:
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;

    PulseSession (const PulseSession&) = delete;
    PulseSession& operator= (const PulseSession&) = delete;
};
}
