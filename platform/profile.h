#pragma once
#include <juce_core/juce_core.h>

// The Windows initialisation-file functions, with their semantics, on both builds:
// case-insensitive sections and keys, defaults for a missing file, section or key,
// integers parsed the way Windows parses them, text read into a bounded buffer,
// a write that creates a missing file (never a missing folder) and keeps every
// other line of the file as it stands.
namespace platform
{
    // GetPrivateProfileIntW
    int profile_int (const juce::String& section, const juce::String& key, int defaultValue, const juce::File& file);

    // GetPrivateProfileStringW with a buffer of bufferChars characters (the terminator included).
    juce::String profile_string (const juce::String& section, const juce::String& key, const juce::String& defaultValue,
                                 const juce::File& file, int bufferChars = 250);

    // WritePrivateProfileStringW; false when the file cannot be written.
    bool write_profile_string (const juce::String& section, const juce::String& key, const juce::String& value, const juce::File& file);
}
