// libFuzzer: a device information record as the device control library hands it over (250
// bytes, anything in them) and its conversion: presence, the five field texts from the
// system code page and the model name, in a UTF-8 and a Chinese (GBK) locale.
#include "device/DeviceInfoRecord.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;

    // The first byte picks the code page the record is read in (Linux takes it from the locale).
    static const char* const locales[] = { "C.UTF-8", "zh_CN.GBK", "zh_CN.GB18030" };
    setenv ("LC_ALL", locales[data[0] % 3], 1);

    DeviceInfoRecord record;
    std::memcpy (record.data(), data + 1, std::min (size - 1, (std::size_t) DeviceInfoRecord::size));
    record.isPresent();
    for (int field = -1; field <= DeviceInfoRecord::fieldCount; ++field)
        if (record.fieldText (field).getNumBytesAsUTF8() > (size_t) DeviceInfoRecord::fieldSize * 4)
            std::abort();   // 50 bytes of any code page give at most 4 UTF-8 bytes each
    record.modelName();
    return 0;
}
