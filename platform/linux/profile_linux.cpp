#include "platform/profile.h"
#include "platform/ini_text.h"
#include "platform/safe_file.h"

namespace platform
{
namespace
{
    bool readIni (const juce::File& file, IniText& ini, IniFileEncoding::Kind& kind)
    {
        kind = IniFileEncoding::codePage;
        juce::MemoryBlock bytes;
        if (! file.existsAsFile() || ! file.loadFileAsData (bytes))
            return false;
        ini = IniText (IniFileEncoding::decode (bytes, kind));
        return true;
    }
}

juce::String profile_string (const juce::String& section, const juce::String& key, const juce::String& defaultValue,
                             const juce::File& file, int bufferChars)
{
    IniText ini;
    IniFileEncoding::Kind kind;
    std::optional<juce::String> value;
    if (readIni (file, ini, kind))
        value = ini.find (section, key);

    // Windows drops trailing blanks of the default it hands back.
    auto result = value.has_value() ? *value : defaultValue.trimEnd();
    return bufferChars <= 0 ? juce::String() : result.substring (0, bufferChars - 1);
}

int profile_int (const juce::String& section, const juce::String& key, int defaultValue, const juce::File& file)
{
    // Windows reads the value into a small buffer first; an empty value counts as absent.
    auto text = profile_string (section, key, {}, file, 30);
    if (text.isEmpty())
        return defaultValue;
    return IniText::parseInt (text);
}

bool write_profile_string (const juce::String& section, const juce::String& key, const juce::String& value, const juce::File& file)
{
    if (! file.getParentDirectory().isDirectory())
        return false;

    IniText ini;
    IniFileEncoding::Kind kind;
    readIni (file, ini, kind);
    ini.set (section, key, value);

    auto bytes = IniFileEncoding::encode (ini.toString(), kind);
    return replace_file_safely (file, bytes.getData(), bytes.getSize());
}
}
