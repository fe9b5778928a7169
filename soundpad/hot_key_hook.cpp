#include "soundpad/hot_key_hook.h"
#include "core/process_globals.h"
#include "platform/key_codes.h"
#include "platform/system.h"
#include "soundpad/enum_panel.h"

platform::HookResult PLATFORM_HOOK_CALL hotKeyHookProc (int nCode, platform::HookWParam wParam, platform::HookLParam lParam)
{
    if (nCode >= 0 && wParam == platform::wmKeyDown)
    {
        // Any nonzero answer counts: held now, or pressed since the previous query.
        int modifiers = 0;
        if (platform::async_key_state (platform::vk::control) != 0)
            modifiers |= hot_key::ctrlBit;
        if (platform::async_key_state (platform::vk::menu) != 0)
            modifiers |= hot_key::altBit;
        if (platform::async_key_state (platform::vk::shift) != 0)
            modifiers |= hot_key::shiftBit;

        auto code = hot_key::make (platform::hooked_virtual_key (lParam), modifiers);
        if (auto* pad = activeSoundPad; pad != nullptr && pad->hotKeysEnabled && pad->hotKeys.contains (code))
            pad->playSound (pad->hotKeys[code]);
    }
    return platform::call_next_hook (hotKeyHookHandle, nCode, wParam, lParam);
}

void install_hot_key_hook()
{
    hotKeyHookHandle = platform::install_keyboard_hook (hotKeyHookProc);
    if (hotKeyHookHandle == nullptr)
        platform::debug_output ("hook fail\n");
}
