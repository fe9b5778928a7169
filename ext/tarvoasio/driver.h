#pragma once
// The driver object and the module-wide state its test controls set (test_controls.h).
#include "tarvo_asio.h"

namespace tarvo_asio
{
    // A new driver object with one reference, or null when out of memory.
    TarvoAsioDriver* create_driver();

    // Live driver objects and class-factory locks: the module may unload when both are zero.
    int objects_alive();
    void server_lock (bool lock);

    bool same_guid (const TarvoAsioGuid& a, const TarvoAsioGuid& b);
    bool parse_guid (const char* text, TarvoAsioGuid& guid);
    const TarvoAsioGuid& class_id();
    const TarvoAsioGuid& interface_id();
    const TarvoAsioGuid& unknown_id();
    const TarvoAsioGuid& class_factory_id();
}
