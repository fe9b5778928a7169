#include "soundpad/hot_key_code.h"

namespace hot_key
{
namespace
{
    // The "%c" of a 16-bit code: that one character (nothing for 0).
    juce::String character_text (int key16)
    {
        return juce::String::charToString ((juce::juce_wchar) (key16 & 0xffff));
    }

    constexpr int juceKeypadDigit0 = 0x10060;

    juce::String keypad_word_chinese() { return juce::String::fromUTF8 ("小键盘"); }
}

HotKeyCode make (int key, int modifierBits)
{
    return (HotKeyCode) (((juce::uint32) key << 16) | (juce::uint32) modifierBits);
}

int key_of (HotKeyCode code)
{
    return (int) (juce::int16) (((juce::uint32) code >> 16) & 0xffff);
}

HotKeyCode keypad_digit (int digit)
{
    return make (0x60 + digit, 0);
}

juce::String button_text (HotKeyCode code, bool english)
{
    juce::String text;
    if ((code & altBit) != 0)   text << "Alt+";
    if ((code & ctrlBit) != 0)  text << "Ctrl+";
    if ((code & shiftBit) != 0) text << "Shift+";

    auto key = key_of (code);
    if (key >= 97 && key <= 105)
        text << (english ? "Numpad" : keypad_word_chinese()) << (key - 96);
    else
        text << character_text (key);
    return text;
}

juce::String dialog_text (int juceKeyCode, int juceModifiers)
{
    juce::String text;
    if ((juceModifiers & juceCtrl) != 0)  text << "Ctrl+";
    if ((juceModifiers & juceShift) != 0) text << "Shift+";
    if ((juceModifiers & juceAlt) != 0)   text << "ALt+";

    if (juceKeyCode >= juceKeypadDigit0 && juceKeyCode <= juceKeypadDigit0 + 9)
        text << keypad_word_chinese() << (juceKeyCode - juceKeypadDigit0);
    else
        text << character_text (juceKeyCode);
    return text;
}

HotKeyCode dialog_code (int juceKeyCode, int juceModifiers)
{
    int bits = 0;
    if ((juceModifiers & juceAlt) != 0)   bits |= altBit;
    if ((juceModifiers & juceCtrl) != 0)  bits |= ctrlBit;
    if ((juceModifiers & juceShift) != 0) bits |= shiftBit;
    return make (juceKeyCode, bits);
}
}
