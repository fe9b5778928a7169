// On Windows JUCE's key codes are the Windows key codes already.
#include "platform/key_press_codes.h"

namespace platform
{
struct KeyPressCodes::Watcher {};

KeyPressCodes::KeyPressCodes (juce::Component&) {}
KeyPressCodes::~KeyPressCodes() = default;

int KeyPressCodes::windowsKeyCode (const juce::KeyPress& press)
{
    return press.getKeyCode();
}
}
