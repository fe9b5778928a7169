#include "device/DeviceInfoRecord.h"
#include "device/device_link.h"

juce::String DeviceInfoRecord::fieldText (int field) const
{
    if (field < 0 || field >= fieldCount)
        return {};

    // Copied into a zeroed buffer longer than the field, so the text always ends.
    char text[60] = {};
    std::memcpy (text, fields[field], fieldSize);
    return ansi_to_utf8 (text);
}
