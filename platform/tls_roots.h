#pragma once
#include <juce_core/juce_core.h>
#include <vector>

namespace platform
{
    // Where the preset download's TLS client finds the roots it trusts. Windows keeps them in
    // the system's ROOT certificate store, which is handed over here (DER, one block each);
    // on Linux the TLS library finds them itself in its default locations.
    bool system_root_store_in_use();
    std::vector<juce::MemoryBlock> system_root_certificates();
}
