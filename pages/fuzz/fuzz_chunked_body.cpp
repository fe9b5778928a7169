// libFuzzer target: a whole HTTP response through the header split, the Transfer-Encoding
// parse and the chunked decoder.
#include "pages/preset_http.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    const std::string input (reinterpret_cast<const char*> (data), size);

    // Decoding never makes data: the output is at most the input.
    if (decode_chunked_body (input).size() > input.size())
        std::abort();
    if (extract_http_body (input).size() > input.size())
        std::abort();
    is_chunked_transfer (input);
    return 0;
}
