#include "platform/tls_roots.h"

namespace platform
{
    bool system_root_store_in_use() { return false; }
    std::vector<juce::MemoryBlock> system_root_certificates() { return {}; }
}
