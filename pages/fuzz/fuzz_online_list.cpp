// libFuzzer target: a downloaded list (device parameter names).
#include "fuzz_list_reader.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    check_list_reader (data, size, EffectNames::online);
    return 0;
}
