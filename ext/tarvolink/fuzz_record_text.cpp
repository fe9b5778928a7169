// libFuzzer target: devicesim's "record" text. Whatever the text, parsing ends, stays within
// the record, and a record it accepts is marked present; plain text comes back as it was.
#include "info_record_text.h"
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::string text (reinterpret_cast<const char*> (data), size);
    tarvosim::InfoRecord record;
    record.fill ('#');
    if (! tarvosim::info_record_from_text (text, record))
    {
        for (char c : record)
            if (c != '#')
                std::abort();   // a refused text leaves the record alone
        return 0;
    }

    if (std::memcmp (record.data(), "TARVO", 5) != 0)
        std::abort();
    // A short text without escapes or bars is the model name, byte for byte.
    if (size < (size_t) tarvosim::infoFieldSize && text.find_first_of ("|\\") == std::string::npos
        && text.find ('\0') == std::string::npos)
        if (std::memcmp (record.data() + tarvosim::infoFieldSize, text.data(), size) != 0
            || record[(size_t) tarvosim::infoFieldSize + size] != 0)
            std::abort();
    return 0;
}
