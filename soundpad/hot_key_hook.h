#pragma once
#include "platform/keyboard_hook.h"

// The procedure of the global low-level keyboard hook: for every key press of the system
// (not WM_SYSKEYDOWN, not a release) it packs the key with Ctrl, Alt and Shift as
// GetAsyncKeyState reports them into a HotKeyCode and, while the pad's hot keys are on and
// the code is bound, plays the bound sound before handing the key on. The key always reaches
// the other hooks and the focused program.
platform::HookResult PLATFORM_HOOK_CALL hotKeyHookProc (int nCode, platform::HookWParam wParam, platform::HookLParam lParam);

// Installs the hook into hotKeyHookHandle; on failure writes "hook fail" to the debugger
// output and leaves the handle empty (buttons still play).
void install_hot_key_hook();
