#pragma once

// Keys as Windows names them. The panel stores hot keys as Windows virtual-key codes (from
// the keyboard hook and the key menu) and as the key codes JUCE reports on Windows (from the
// hot-key dialog); the Linux build translates its own keys into these, so both builds store
// the same codes and write the same hot-key files.
namespace platform
{
    // Virtual-key codes the panel's code names.
    namespace vk
    {
        inline constexpr int back = 0x08, tab = 0x09, clear = 0x0C, return_ = 0x0D;
        inline constexpr int shift = 0x10, control = 0x11, menu = 0x12, pause = 0x13, capital = 0x14;
        inline constexpr int escape = 0x1B, space = 0x20;
        inline constexpr int prior = 0x21, next = 0x22, end = 0x23, home = 0x24;
        inline constexpr int left = 0x25, up = 0x26, right = 0x27, down = 0x28;
        inline constexpr int snapshot = 0x2C, insert = 0x2D, delete_ = 0x2E;
        inline constexpr int lwin = 0x5B, rwin = 0x5C, apps = 0x5D;
        inline constexpr int numpad0 = 0x60;   // ... numpad9 = 0x69
        inline constexpr int multiply = 0x6A, add = 0x6B, separator = 0x6C, subtract = 0x6D,
                             decimal = 0x6E, divide = 0x6F;
        inline constexpr int f1 = 0x70, f10 = 0x79, f24 = 0x87;
        inline constexpr int numlock = 0x90, scroll = 0x91;
        inline constexpr int lshift = 0xA0, rshift = 0xA1, lcontrol = 0xA2, rcontrol = 0xA3,
                             lmenu = 0xA4, rmenu = 0xA5;
        inline constexpr int oem1 = 0xBA, oemPlus = 0xBB, oemComma = 0xBC, oemMinus = 0xBD,
                             oemPeriod = 0xBE, oem2 = 0xBF, oem3 = 0xC0, oem4 = 0xDB, oem5 = 0xDC,
                             oem6 = 0xDD, oem7 = 0xDE, oem102 = 0xE2;
    }

    // JUCE's extended-key flag (KeyPress codes of function, cursor and keypad keys).
    inline constexpr int juceExtendedKey = 0x10000;

    // The key code JUCE reports on Windows (US layout) when the key with this virtual-key
    // code is pressed: the code plus the extended flag for F1..F24, the cursor keys, Home, End,
    // Page Up/Down, Insert and Delete; 0x10060..0x10069 for keypad digits; otherwise the
    // key's unshifted character (a capital for letters, '.' for the full-stop key). 0 for
    // keys JUCE reports no key press for (modifiers, locks) or that carry no character.
    int juce_key_code_for_virtual_key (int virtualKey);

    // The Windows modifier a virtual-key code is one of (vk::shift, vk::control, vk::menu),
    // or 0. The left/right codes count as their modifier.
    int modifier_of_virtual_key (int virtualKey);
}
