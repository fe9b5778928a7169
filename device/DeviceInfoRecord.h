#pragma once
#include <juce_core/juce_core.h>

// 250 bytes from the device control library: five text fields of 50 bytes in the system
// code page, each zero-terminated within the field or filling it. A non-zero first byte
// means the record holds data; field 1 is the model name.
struct DeviceInfoRecord
{
    static constexpr int size = 250;
    static constexpr int fieldCount = 5;
    static constexpr int fieldSize = 50;

    char fields[fieldCount][fieldSize];

    DeviceInfoRecord() noexcept { clear(); }

    void clear() noexcept { std::memset (fields, 0, sizeof (fields)); }
    bool isPresent() const noexcept { return fields[0][0] != 0; }

    unsigned char* data() noexcept { return reinterpret_cast<unsigned char*> (fields); }

    // The field's text (0..4) converted to UTF-8; a field that fills its 50 bytes still ends there.
    juce::String fieldText (int field) const;

    // The model name (field 1), as the device page gives it to set_device_name.
    juce::String modelName() const { return fieldText (1); }
};

static_assert (sizeof (DeviceInfoRecord) == DeviceInfoRecord::size, "exchanged as 250 bytes");
