#include "platform/linux/pulse_api.h"
#include <dlfcn.h>

namespace platform
{
namespace
{
    const PulseApi* load_pulse_api()
    {
        // By its soname, as the system's loader would find it; never unloaded, since its own
        // threads may still run when the process ends.
        auto* library = dlopen ("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return nullptr;

        static PulseApi api;
        bool complete = true;
#define DESKPANEL_PULSE_RESOLVE(name)                                      \
        api.name = reinterpret_cast<decltype (api.name)> (dlsym (library, #name)); \
        complete = complete && api.name != nullptr;
        DESKPANEL_PULSE_FUNCTIONS (DESKPANEL_PULSE_RESOLVE)
#undef DESKPANEL_PULSE_RESOLVE
        return complete ? &api : nullptr;
    }
}

const PulseApi* pulse_api()
{
    static const PulseApi* const api = load_pulse_api();   // thread-safe, once
    return api;
}
}
