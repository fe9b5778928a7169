#include "platform/profile.h"
#include "platform/ini_text.h"
#include "platform/safe_file.h"
#include "platform/system.h"

namespace platform
{
namespace
{
    // Only a regular file under the size limit is read; anything else reads as no file.
    FileKind readIni (const juce::File& file, IniText& ini, IniFileEncoding::Kind& kind)
    {
        kind = IniFileEncoding::codePage;
        juce::MemoryBlock bytes;
        auto found = read_regular_file (file, maxSettingsFileBytes, bytes);
        if (found == FileKind::regular)
            ini = IniText (IniFileEncoding::decode (bytes, kind));
        return found;
    }
}

juce::String profile_string (const juce::String& section, const juce::String& key, const juce::String& defaultValue,
                             const juce::File& file, int bufferChars)
{
    IniText ini;
    IniFileEncoding::Kind kind;
    std::optional<juce::String> value;
    if (readIni (file, ini, kind) == FileKind::regular)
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
    auto found = readIni (file, ini, kind);

    // What could not be read as a settings file is never written over.
    if (found == FileKind::refused)
    {
        debug_output ("settings: " + file.getFullPathName() + " is not a regular file under 16 MiB; not written\n");
        return false;
    }

    // A value that is already there leaves the file untouched.
    if (found == FileKind::regular && ini.find (section, key) == std::optional<juce::String> (value))
        return true;

    ini.set (section, key, value);
    auto bytes = IniFileEncoding::encode (ini.toString(), kind);
    return replace_file_safely (file, bytes.getData(), bytes.getSize());
}
}
