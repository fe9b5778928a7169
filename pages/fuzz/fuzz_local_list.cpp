// libFuzzer target: a local list file ("para1".."para67").
#include "fuzz_list_reader.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    check_list_reader (data, size, EffectNames::local);
    return 0;
}
