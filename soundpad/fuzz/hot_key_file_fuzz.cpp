// libFuzzer target: any bytes as the hot-key file. Reading never crashes, never allocates
// without bound, and what was read writes back as a file that reads the same codes.
#include "soundpad/hot_key_file.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // As hot_key_file::load reads the file.
    auto text = hot_key_file::text_of_bytes (data, size);

    HotKeyMap map;
    hot_key_file::read_text (text, map);

    HotKeyMap again;
    hot_key_file::read_text (hot_key_file::text_of (map), again);
    if (again.size() != map.size())
        __builtin_trap();
    for (auto& [code, name] : map.entries())
        if (! again.contains (code))
            __builtin_trap();
    return 0;
}
