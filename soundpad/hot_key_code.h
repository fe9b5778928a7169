#pragma once
#include <juce_core/juce_core.h>

// A hot key packed in one int: bit 0 Alt, bit 1 Ctrl, bit 2 Shift, bits 16..31 the key (a
// Windows virtual-key code from the hook and the key menu, the low 16 bits of the JUCE key
// code from the hot-key dialog). 0 is no key.
using HotKeyCode = int;

namespace hot_key
{
    inline constexpr int altBit = 1, ctrlBit = 2, shiftBit = 4;

    // key << 16 in 32 bits (the bits above 16 of key fall off), with the modifier bits.
    HotKeyCode make (int key, int modifierBits);

    // The key part: bits 16..31 read as a signed 16-bit value.
    int key_of (HotKeyCode code);

    // The key menu's keypad keys 1..9, without modifiers (0x610000 .. 0x690000).
    HotKeyCode keypad_digit (int digit);

    // The text a sound button shows for its key: "Alt+", "Ctrl+", "Shift+" as the bits say,
    // then "Numpad<n>" / "小键盘<n>" for the keypad digits 1..9 and otherwise the one
    // character whose code is the key.
    juce::String button_text (HotKeyCode code, bool english);

    // JUCE's modifier flags of a key press.
    inline constexpr int juceShift = 1, juceCtrl = 2, juceAlt = 4;

    // What the hot-key dialog shows for a key press (JUCE key code as Windows reports it,
    // JUCE modifier flags): "Ctrl+", "Shift+", "ALt+", then "小键盘<n>" for the keypad digits 0..9
    // in both languages, otherwise the character of the code's low 16 bits.
    juce::String dialog_text (int juceKeyCode, int juceModifiers);

    // The code the hot-key dialog hands back for that press.
    HotKeyCode dialog_code (int juceKeyCode, int juceModifiers);
}
