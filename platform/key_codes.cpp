#include "platform/key_codes.h"

namespace platform
{
int juce_key_code_for_virtual_key (int virtualKey)
{
    using namespace vk;

    if ((virtualKey >= f1 && virtualKey <= f24)
        || (virtualKey >= prior && virtualKey <= down)
        || virtualKey == insert || virtualKey == delete_)
        return juceExtendedKey | virtualKey;

    if (virtualKey >= numpad0 && virtualKey <= numpad0 + 9)
        return juceExtendedKey | virtualKey;

    // Letters and digits: the virtual-key code is the character (capitals for letters).
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey;

    // What MapVirtualKey (MAPVK_VK_TO_CHAR) answers on a US keyboard.
    switch (virtualKey)
    {
        case back:      return 0x08;
        case tab:       return 0x09;
        case return_:   return 0x0D;
        case escape:    return 0x1B;
        case space:     return ' ';
        case multiply:  return '*';
        case add:       return '+';
        case subtract:  return '-';
        case decimal:   return '.';
        case divide:    return '/';
        case oem1:      return ';';
        case oemPlus:   return '=';
        case oemComma:  return ',';
        case oemMinus:  return '-';
        case oemPeriod: return '.';
        case oem2:      return '/';
        case oem3:      return '`';
        case oem4:      return '[';
        case oem5:      return '\\';
        case oem6:      return ']';
        case oem7:      return '\'';
        case oem102:    return '\\';
        default:        return 0;
    }
}

int modifier_of_virtual_key (int virtualKey)
{
    using namespace vk;
    switch (virtualKey)
    {
        case shift: case lshift: case rshift:       return shift;
        case control: case lcontrol: case rcontrol: return control;
        case menu: case lmenu: case rmenu:          return menu;
        default:                                    return 0;
    }
}
}
