#pragma once
#include <cstdint>

// The global low-level keyboard hook, as Windows offers it (SetWindowsHookExW with
// WH_KEYBOARD_LL): a procedure that every key press and release of the whole system passes
// through, on the thread that installed it, before it reaches the focused program.
//
// Windows makes the very calls. Linux observes the X server's key events with the RECORD
// extension (it sees every client's keys and passes them on untouched) and calls the same
// procedure on the message thread with the same (message, virtual-key) values: Windows'
// virtual-key codes (x_keys.h), WM_SYSKEYDOWN for keys pressed while Alt is held without
// Ctrl and for F10, automatic repeats as further presses. Without an X display, without the
// RECORD extension or in a Wayland session the installation fails.
namespace platform
{
    inline constexpr unsigned wmKeyDown = 0x100, wmKeyUp = 0x101, wmSysKeyDown = 0x104, wmSysKeyUp = 0x105;

    using HookWParam = std::uintptr_t;   // WPARAM: the message
    using HookLParam = std::intptr_t;    // LPARAM: the key's data
    using HookResult = std::intptr_t;    // LRESULT
   #if defined(_WIN32)
    #define PLATFORM_HOOK_CALL __stdcall
   #else
    #define PLATFORM_HOOK_CALL
   #endif
    using KeyboardHookProc = HookResult (PLATFORM_HOOK_CALL*) (int nCode, HookWParam wParam, HookLParam lParam);

    // SetWindowsHookExW (WH_KEYBOARD_LL, proc, GetModuleHandleW (nullptr), 0): the hook's
    // handle, or null when it cannot be installed. The hook stays until the process ends.
    void* install_keyboard_hook (KeyboardHookProc proc);

    // CallNextHookEx: hands the key on to the next hook (the key is never held back here).
    HookResult call_next_hook (void* hook, int nCode, HookWParam wParam, HookLParam lParam);

    // The virtual-key code of the key a hook procedure is called for (KBDLLHOOKSTRUCT::vkCode).
    int hooked_virtual_key (HookLParam lParam);

    // GetAsyncKeyState: the top bit while the key is down, the lowest bit when it was pressed
    // since the previous query of that key (a query clears it). Linux answers from the keys
    // the installed hook has seen, updated after each event's procedure has run (as Windows
    // updates its state after the low-level hooks); 0 without a hook.
    short async_key_state (int virtualKey);
}
