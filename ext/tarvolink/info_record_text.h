#pragma once
// The text form of an information record that devicesim's "record" command takes.
#include "simulated_device.h"
#include <string>

namespace tarvosim
{
// A record from "F1|F2|F3|F4", its four text fields (the model name first), marked present.
// "\xHH" gives any byte (text in the device's code page), "\|" a bar and "\\" a backslash; a
// field longer than 50 bytes fills its field with no terminator. False, and the record
// untouched, for more than four fields or a broken escape.
bool info_record_from_text (const std::string& text, InfoRecord& record);
}
