// Linux has neither a registry nor MCI; the panel's writes and commands go nowhere.
#include "platform/mci.h"
#include "platform/registry.h"

namespace platform
{
bool set_registry_dword (const juce::String&, juce::uint32)
{
    return false;
}

unsigned mci_send_command (int, unsigned, unsigned)
{
    return 0;
}
}
