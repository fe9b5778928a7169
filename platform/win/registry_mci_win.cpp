#include "platform/mci.h"
#include "platform/registry.h"

#include <windows.h>
#include <mmsystem.h>

namespace platform
{
bool set_registry_dword (const juce::String& fullValuePath, juce::uint32 value)
{
    return juce::WindowsRegistry::setValue (fullValuePath, value);
}

unsigned mci_send_command (int deviceId, unsigned command, unsigned flags)
{
    MCI_GENERIC_PARMS parameters {};
    return (unsigned) mciSendCommandW ((MCIDEVICEID) deviceId, command, flags, (DWORD_PTR) &parameters);
}
}
