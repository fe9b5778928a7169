#include "platform/linux/x_keys.h"
#include "platform/key_codes.h"

#include <X11/keysym.h>

namespace platform::x11
{
namespace
{
    struct SymbolKey { unsigned long keysym; int virtualKey; };

    // Symbols that are not letters, digits, keypad digits or function keys.
    constexpr SymbolKey symbolKeys[] =
    {
        { XK_BackSpace, vk::back },    { XK_Tab, vk::tab },          { XK_ISO_Left_Tab, vk::tab },
        { XK_Return, vk::return_ },    { XK_KP_Enter, vk::return_ }, { XK_Pause, vk::pause },
        { XK_Caps_Lock, vk::capital }, { XK_Escape, vk::escape },    { XK_space, vk::space },
        { XK_KP_Space, vk::space },
        { XK_Prior, vk::prior },       { XK_Next, vk::next },        { XK_End, vk::end },
        { XK_Home, vk::home },         { XK_Left, vk::left },        { XK_Up, vk::up },
        { XK_Right, vk::right },       { XK_Down, vk::down },        { XK_Print, vk::snapshot },
        { XK_Insert, vk::insert },     { XK_Delete, vk::delete_ },
        // The keypad's own symbols while NumLock is off (Windows reports the cursor keys then).
        { XK_KP_Prior, vk::prior },    { XK_KP_Next, vk::next },     { XK_KP_End, vk::end },
        { XK_KP_Home, vk::home },      { XK_KP_Left, vk::left },     { XK_KP_Up, vk::up },
        { XK_KP_Right, vk::right },    { XK_KP_Down, vk::down },     { XK_KP_Insert, vk::insert },
        { XK_KP_Delete, vk::delete_ }, { XK_KP_Begin, vk::clear },
        { XK_KP_Multiply, vk::multiply }, { XK_KP_Add, vk::add },    { XK_KP_Separator, vk::separator },
        { XK_KP_Subtract, vk::subtract }, { XK_KP_Decimal, vk::decimal }, { XK_KP_Divide, vk::divide },
        { XK_Super_L, vk::lwin },      { XK_Super_R, vk::rwin },     { XK_Menu, vk::apps },
        { XK_Num_Lock, vk::numlock },  { XK_Scroll_Lock, vk::scroll },
        // The hook sees the left and right modifier keys apart, as Windows reports them.
        { XK_Shift_L, vk::lshift },    { XK_Shift_R, vk::rshift },
        { XK_Control_L, vk::lcontrol },{ XK_Control_R, vk::rcontrol },
        { XK_Alt_L, vk::lmenu },       { XK_Alt_R, vk::rmenu },      { XK_Meta_L, vk::lmenu },
        { XK_Meta_R, vk::rmenu },      { XK_ISO_Level3_Shift, vk::rmenu },
        // Punctuation keys of a US keyboard, by their unshifted symbol.
        { XK_semicolon, vk::oem1 },    { XK_equal, vk::oemPlus },    { XK_comma, vk::oemComma },
        { XK_minus, vk::oemMinus },    { XK_period, vk::oemPeriod }, { XK_slash, vk::oem2 },
        { XK_grave, vk::oem3 },        { XK_bracketleft, vk::oem4 }, { XK_backslash, vk::oem5 },
        { XK_bracketright, vk::oem6 }, { XK_apostrophe, vk::oem7 },  { XK_less, vk::oem102 },
    };

    // A shifted character of a US keyboard and the unshifted symbol of its key.
    constexpr SymbolKey shiftedCharacters[] =
    {
        { '!', '1' }, { '@', '2' }, { '#', '3' }, { '$', '4' }, { '%', '5' }, { '^', '6' },
        { '&', '7' }, { '*', '8' }, { '(', '9' }, { ')', '0' }, { '_', '-' }, { '+', '=' },
        { '{', '[' }, { '}', ']' }, { '|', '\\' }, { ':', ';' }, { '"', '\'' }, { '<', ',' },
        { '>', '.' }, { '?', '/' }, { '~', '`' },
    };
}

int virtual_key_for_keysym (unsigned long keysym)
{
    if (keysym >= XK_a && keysym <= XK_z)
        return 'A' + (int) (keysym - XK_a);
    if (keysym >= XK_A && keysym <= XK_Z)
        return (int) keysym;
    if (keysym >= XK_0 && keysym <= XK_9)
        return (int) keysym;
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return vk::numpad0 + (int) (keysym - XK_KP_0);
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return vk::f1 + (int) (keysym - XK_F1);

    for (auto& k : symbolKeys)
        if (k.keysym == keysym)
            return k.virtualKey;
    return 0;
}

bool is_numlock_keypad_symbol (unsigned long keysym)
{
    return (keysym >= XK_KP_0 && keysym <= XK_KP_9) || keysym == XK_KP_Decimal || keysym == XK_KP_Separator;
}

int virtual_key_for_juce_key_code (int juceLinuxKeyCode)
{
    // Extended keys: JUCE keeps the low byte of the X symbol (0xff..).
    if ((juceLinuxKeyCode & juceLinuxExtendedKey) != 0)
        return virtual_key_for_keysym (0xff00u | (unsigned long) (juceLinuxKeyCode & 0xff));

    switch (juceLinuxKeyCode)
    {
        case 0x08: case 0x09: case 0x0d: case 0x1b:
            return virtual_key_for_keysym (0xff00u | (unsigned long) juceLinuxKeyCode);
        default:
            break;
    }

    for (auto& c : shiftedCharacters)
        if ((int) c.keysym == juceLinuxKeyCode)
            return virtual_key_for_keysym ((unsigned long) c.virtualKey);

    // Letters, digits and unshifted punctuation: the character is the key's symbol.
    return juceLinuxKeyCode > 0 ? virtual_key_for_keysym ((unsigned long) juceLinuxKeyCode) : 0;
}
}
