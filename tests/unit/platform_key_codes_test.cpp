// Keys as Windows names them: the key codes JUCE reports on Windows, and (Linux) the X keys
// translated into the same virtual-key codes.
#include <gtest/gtest.h>
#include "platform/key_codes.h"

#if ! JUCE_WINDOWS
 #include "platform/linux/x_keys.h"
 #include <X11/keysym.h>
#endif

using namespace platform;

TEST (KeyCodes, JuceKeyCodesOnWindows)
{
    struct Case { int virtualKey; int juceCode; };
    const Case cases[] = {
        { 'A', 'A' }, { 'Z', 'Z' }, { '0', '0' }, { '7', '7' },
        { vk::numpad0, 0x10060 }, { vk::numpad0 + 3, 0x10063 }, { vk::numpad0 + 9, 0x10069 },
        { vk::f1, 0x10070 }, { vk::f1 + 4, 0x10074 }, { vk::f10, 0x10079 }, { vk::f24, 0x10087 },
        { vk::left, 0x10025 }, { vk::prior, 0x10021 }, { vk::end, 0x10023 }, { vk::home, 0x10024 },
        { vk::insert, 0x1002D }, { vk::delete_, 0x1002E },
        { vk::space, ' ' }, { vk::return_, 0x0D }, { vk::escape, 0x1B }, { vk::tab, 9 }, { vk::back, 8 },
        { vk::oemPeriod, '.' }, { vk::oemComma, ',' }, { vk::oem3, '`' }, { vk::oem1, ';' },
        { vk::multiply, '*' }, { vk::add, '+' }, { vk::decimal, '.' },
        { vk::lcontrol, 0 }, { vk::shift, 0 }, { vk::numlock, 0 }, { vk::capital, 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ (juce_key_code_for_virtual_key (c.virtualKey), c.juceCode) << std::hex << c.virtualKey;
}

TEST (KeyCodes, ModifierKeys)
{
    for (int k : { vk::shift, vk::lshift, vk::rshift })     EXPECT_EQ (modifier_of_virtual_key (k), vk::shift);
    for (int k : { vk::control, vk::lcontrol, vk::rcontrol }) EXPECT_EQ (modifier_of_virtual_key (k), vk::control);
    for (int k : { vk::menu, vk::lmenu, vk::rmenu })       EXPECT_EQ (modifier_of_virtual_key (k), vk::menu);
    for (int k : { (int) 'A', vk::lwin, vk::capital })      EXPECT_EQ (modifier_of_virtual_key (k), 0);
}

#if ! JUCE_WINDOWS
TEST (XKeys, SymbolsGiveWindowsVirtualKeys)
{
    struct Case { unsigned long keysym; int virtualKey; };
    const Case cases[] = {
        { XK_a, 'A' }, { XK_z, 'Z' }, { XK_Q, 'Q' }, { XK_0, '0' }, { XK_9, '9' },
        { XK_KP_0, 0x60 }, { XK_KP_1, 0x61 }, { XK_KP_9, 0x69 },
        { XK_KP_End, vk::end }, { XK_KP_Down, vk::down }, { XK_KP_Begin, vk::clear }, { XK_KP_Insert, vk::insert },
        { XK_KP_Multiply, vk::multiply }, { XK_KP_Decimal, vk::decimal }, { XK_KP_Enter, vk::return_ },
        { XK_F1, 0x70 }, { XK_F5, 0x74 }, { XK_F10, 0x79 }, { XK_F24, 0x87 },
        { XK_Control_L, vk::lcontrol }, { XK_Control_R, vk::rcontrol }, { XK_Shift_L, vk::lshift },
        { XK_Alt_L, vk::lmenu }, { XK_ISO_Level3_Shift, vk::rmenu },
        { XK_space, vk::space }, { XK_Escape, vk::escape }, { XK_Delete, vk::delete_ }, { XK_Left, vk::left },
        { XK_period, vk::oemPeriod }, { XK_grave, vk::oem3 }, { XK_less, vk::oem102 },
        { XK_exclam, 0 }, { XK_eacute, 0 }, { 0, 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ (x11::virtual_key_for_keysym (c.keysym), c.virtualKey) << std::hex << c.keysym;

    EXPECT_TRUE (x11::is_numlock_keypad_symbol (XK_KP_3));
    EXPECT_TRUE (x11::is_numlock_keypad_symbol (XK_KP_Decimal));
    EXPECT_FALSE (x11::is_numlock_keypad_symbol (XK_KP_End));
    EXPECT_FALSE (x11::is_numlock_keypad_symbol (XK_3));
}

// JUCE on Linux reports characters (shifted, in either case) and the low byte of extended
// keys; without the X key code these still give the key's virtual-key code.
TEST (XKeys, JuceLinuxKeyCodesGiveWindowsVirtualKeys)
{
    struct Case { int juceCode; int virtualKey; };
    const Case cases[] = {
        { 'a', 'A' }, { 'A', 'A' }, { '3', '3' }, { '!', '1' }, { ')', '0' }, { '>', vk::oemPeriod },
        { '.', vk::oemPeriod }, { '~', vk::oem3 }, { ' ', vk::space },
        { x11::juceLinuxExtendedKey | (XK_F5 & 0xff), 0x74 }, { x11::juceLinuxExtendedKey | (XK_Left & 0xff), vk::left },
        { x11::juceLinuxExtendedKey | (XK_Delete & 0xff), vk::delete_ },
        { 0x0d, vk::return_ }, { 0x1b, vk::escape }, { 0x09, vk::tab }, { 0x08, vk::back },
        { 0x4e2d, 0 }, { 0, 0 },
    };
    for (auto& c : cases)
        EXPECT_EQ (x11::virtual_key_for_juce_key_code (c.juceCode), c.virtualKey) << std::hex << c.juceCode;
}
#endif

#if ! JUCE_WINDOWS
 #include "platform/linux/x_keyboard.h"
 #include <X11/Xlib.h>

// The keys of the X server the tests run on, as the observer and the dialog translate them.
TEST (XKeys, KeysOfTheServer)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        GTEST_SKIP() << "no X server";
    x11::KeyboardMapping mapping (display);

    // NumLock's modifier bit on this server.
    unsigned numLock = 0;
    for (unsigned bit = 1u << 3; bit <= 1u << 7 && numLock == 0; bit <<= 1)
        if (mapping.virtualKey (XKeysymToKeycode (display, XK_KP_1), bit) == 0x61)
            numLock = bit;
    EXPECT_NE (numLock, 0u);

    struct Case { unsigned long keysym; unsigned state; int virtualKey; int juceCode; };
    const Case cases[] = {
        { XK_a, 0, 'A', 'a' }, { XK_a, ShiftMask, 'A', 'A' }, { XK_a, ControlMask, 'A', 'a' },
        { XK_1, ShiftMask, '1', '!' }, { XK_F5, 0, 0x74, 0x100000c2 }, { XK_F10, 0, 0x79, 0x100000c7 },
        { XK_KP_1, numLock, 0x61, '1' }, { XK_KP_1, 0, 0x23, 0x10000057 }, { XK_KP_3, numLock, 0x63, '3' },
        { XK_Left, 0, 0x25, 0x10000051 }, { XK_Return, 0, 0x0d, 0x0d }, { XK_Escape, 0, 0x1b, 0x1b },
        { XK_period, 0, 0xbe, '.' }, { XK_space, 0, 0x20, ' ' },
        { XK_Control_L, 0, 0xa2, 0 }, { XK_Alt_L, 0, 0xa4, 0 }, { XK_Shift_L, 0, 0xa0, 0 },
    };
    for (auto& c : cases)
    {
        auto keycode = XKeysymToKeycode (display, c.keysym);
        ASSERT_NE (keycode, 0) << std::hex << c.keysym;
        EXPECT_EQ (mapping.virtualKey (keycode, c.state), c.virtualKey) << std::hex << c.keysym << " " << c.state;
        EXPECT_EQ (mapping.juceLinuxKeyCode (keycode, c.state), c.juceCode) << std::hex << c.keysym << " " << c.state;
    }
    XCloseDisplay (display);
}
#endif
