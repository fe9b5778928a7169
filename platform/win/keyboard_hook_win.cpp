#include "platform/keyboard_hook.h"

#include <windows.h>

namespace platform
{
void* install_keyboard_hook (KeyboardHookProc proc)
{
    return (void*) SetWindowsHookExW (WH_KEYBOARD_LL, (HOOKPROC) proc, GetModuleHandleW (nullptr), 0);
}

HookResult call_next_hook (void* hook, int nCode, HookWParam wParam, HookLParam lParam)
{
    return (HookResult) CallNextHookEx ((HHOOK) hook, nCode, (WPARAM) wParam, (LPARAM) lParam);
}

int hooked_virtual_key (HookLParam lParam)
{
    return (int) reinterpret_cast<const KBDLLHOOKSTRUCT*> (lParam)->vkCode;
}

short async_key_state (int virtualKey)
{
    return GetAsyncKeyState (virtualKey);
}
}
