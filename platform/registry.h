#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // Writes a REG_DWORD ("HKEY_CURRENT_USER\Control Panel\Desktop\LowLevelHooksTimeout")
    // through JUCE's WindowsRegistry, creating the key if needed. False when it failed. Linux
    // has no registry: nothing is written and the answer is false.
    bool set_registry_dword (const juce::String& fullValuePath, juce::uint32 value);
}
