#pragma once

// X11 keys as Windows names them: the one table both the global key observer and the
// hot-key dialog use, so a key gives the same code on both builds.
namespace platform::x11
{
    // JUCE's extended-key flag on Linux (its Windows flag is 0x10000).
    inline constexpr int juceLinuxExtendedKey = 0x10000000;

    // The Windows virtual-key code of the key whose unshifted X key symbol this is (the
    // symbol at level 0 of its key code, or the keypad digit of a keypad key while NumLock
    // is on). 0 when no Windows key corresponds.
    int virtual_key_for_keysym (unsigned long keysym);

    // True for the keypad symbols that NumLock selects (digits and the decimal point).
    bool is_numlock_keypad_symbol (unsigned long keysym);

    // The Windows virtual-key code for a key code as JUCE reports it on Linux, when the
    // press's X key code is not known: shifted characters are taken back to their key on a
    // US keyboard, letters of either case give their capital. Keypad digits cannot be told
    // from the top row this way (JUCE reports both as the digit). 0 when unknown.
    int virtual_key_for_juce_key_code (int juceLinuxKeyCode);
}
