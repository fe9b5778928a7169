#include "platform/linux/x_keyboard.h"
#include "platform/linux/x_keys.h"
#include "platform/key_codes.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <juce_core/juce_core.h>

namespace platform::x11
{
KeyboardMapping::KeyboardMapping (Display* d) : display (d)
{
    // The modifier bit NumLock sets (Mod2 on most servers, but not by rule).
    if (auto* map = XGetModifierMapping (display))
    {
        auto numLock = XKeysymToKeycode (display, XK_Num_Lock);
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (numLock != 0 && map->modifiermap[modifier * map->max_keypermod + k] == numLock)
                    numLockMask = 1u << modifier;
        XFreeModifiermap (map);
    }
}

int KeyboardMapping::virtualKey (unsigned keycode, unsigned state) const
{
    auto unshifted = XkbKeycodeToKeysym (display, (KeyCode) keycode, 0, 0);
    if ((state & numLockMask) != 0)
    {
        auto numLocked = XkbKeycodeToKeysym (display, (KeyCode) keycode, 0, 1);
        if (is_numlock_keypad_symbol (numLocked))
            return virtual_key_for_keysym (numLocked);
    }
    return virtual_key_for_keysym (unshifted);
}

int KeyboardMapping::juceLinuxKeyCode (unsigned keycode, unsigned state) const
{
    XKeyEvent event {};
    event.type = keyPressEvent;
    event.display = display;
    event.keycode = keycode;
    event.state = state;

    char text[64] = {};
    KeySym symbol = NoSymbol;
    XLookupString (&event, text, sizeof (text) - 1, &symbol, nullptr);

    // JUCE takes the looked-up text's first character; a control character stands for its
    // key's symbol at the shift level.
    int code = (int) *juce::CharPointer_UTF8 (text);
    if (code < 0x20)
        code = (int) XkbKeycodeToKeysym (display, (KeyCode) event.keycode, 0, (event.state & ShiftMask) != 0 ? 1 : 0);

    if ((symbol & 0xff00) == 0xff00 || code == XK_ISO_Left_Tab)
    {
        // JUCE reports the keypad's keys as the keys they stand for...
        struct Pair { KeySym from, to; };
        static const Pair keypad[] = {
            { XK_KP_Add, XK_plus }, { XK_KP_Subtract, XK_hyphen }, { XK_KP_Divide, XK_slash },
            { XK_KP_Multiply, XK_asterisk }, { XK_KP_Enter, XK_Return }, { XK_KP_Insert, XK_Insert },
            { XK_KP_Delete, XK_Delete }, { XK_KP_Left, XK_Left }, { XK_KP_Right, XK_Right }, { XK_KP_Up, XK_Up },
            { XK_KP_Down, XK_Down }, { XK_KP_Home, XK_Home }, { XK_KP_End, XK_End },
            { XK_KP_Page_Down, XK_Page_Down }, { XK_KP_Page_Up, XK_Page_Up } };
        for (auto& p : keypad)
            if (p.from == symbol)
                code = (int) p.to;
        if (symbol >= XK_KP_0 && symbol <= XK_KP_9)
            code = (int) (XK_0 + (symbol - XK_KP_0));
        if (symbol == XK_Delete)
            code = XK_Delete;

        // ...the cursor block and the function keys by the low byte of their symbol with the
        // extended flag, and tab, return, escape and backspace by that byte alone.
        switch (code)
        {
            case XK_Left: case XK_Right: case XK_Up: case XK_Down: case XK_Page_Up: case XK_Page_Down:
            case XK_End: case XK_Home: case XK_Delete: case XK_Insert:
                return (code & 0xff) | juceLinuxExtendedKey;
            case XK_Tab: case XK_Return: case XK_Escape: case XK_BackSpace:
                return code & 0xff;
            case XK_ISO_Left_Tab:
                return XK_Tab & 0xff;
            default:
                if (symbol >= XK_F1 && symbol <= XK_F35)
                    return (int) (symbol & 0xff) | juceLinuxExtendedKey;
                break;
        }
    }

    if (text[0] != 0 || ((symbol & 0xff00) == 0 && symbol >= 8))
        return code;
    return 0;
}
}
