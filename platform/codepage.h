#pragma once
#include <juce_core/juce_core.h>
#include <optional>
#include <string>

namespace platform
{
    // Text in the system code page (Windows: the ANSI code page; Linux: the locale's code set).
    juce::String ansi_to_utf8 (const std::string& bytes);
    inline juce::String ansi_to_utf8 (const char* text) { return ansi_to_utf8 (std::string (text != nullptr ? text : "")); }
    std::string utf8_to_ansi (const juce::String& text);

    // A path as the C libraries we load open it: Windows the ANSI code page, where a character
    // the code page lacks gives nothing (no "best fit" look-alike, no default character, so
    // the text can never name another file); Linux the path's own bytes (UTF-8), which is
    // always exact.
    std::optional<std::string> exact_library_path (const juce::String& path);
}
