// Any bytes as setting/set.ini: decoded in whichever encoding they claim, looked up, changed
// and written back as the profile functions do.
#include "platform/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::MemoryBlock bytes (data, size);
    platform::IniFileEncoding::Kind kind;
    platform::IniText ini (platform::IniFileEncoding::decode (bytes, kind));
    for (auto* key : { "pmode", "mode", "lastdir" })
        if (auto value = ini.find ("pset", key))
            (void) platform::IniText::parseInt (*value);
    ini.set ("sset", "mode", "16");
    ini.set ("effect", "lastdir", juce::String::fromUTF8 ("流行"));
    auto written = platform::IniFileEncoding::encode (ini.toString(), kind);

    // What was written reads back with the value in it.
    platform::IniFileEncoding::Kind again;
    if (platform::IniText (platform::IniFileEncoding::decode (written, again)).find ("sset", "mode") != std::optional<juce::String> ("16"))
        __builtin_trap();
    return 0;
}
