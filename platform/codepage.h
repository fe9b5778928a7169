#pragma once
#include <juce_core/juce_core.h>
#include <string>

namespace platform
{
    // Text in the system code page (Windows: the ANSI code page; Linux: the locale's code set).
    juce::String ansi_to_utf8 (const std::string& bytes);
    inline juce::String ansi_to_utf8 (const char* text) { return ansi_to_utf8 (std::string (text != nullptr ? text : "")); }
    std::string utf8_to_ansi (const juce::String& text);
}
