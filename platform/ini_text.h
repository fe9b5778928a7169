#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // The text of an initialisation file as lines, edited the way the Windows profile
    // functions edit it: lookups ignore case and surrounding blanks, a write replaces one
    // value in place or adds the key (and its section) and leaves every other line alone.
    class IniText
    {
    public:
        IniText() = default;
        explicit IniText (const juce::String& text);

        // The raw value of a key, trimmed and unquoted; nullopt when the key is absent
        // or has no "=".
        std::optional<juce::String> find (const juce::String& section, const juce::String& key) const;

        void set (const juce::String& section, const juce::String& key, const juce::String& value);

        juce::String toString() const;   // lines joined with CR LF, as Windows writes them

        // Integer value as Windows reads it: leading blanks, a sign, decimal digits up to the
        // first other character, 32-bit wrap-around.
        static int parseInt (const juce::String& text);

    private:
        int findSectionLine (const juce::String& section) const;
        int findKeyLine (int sectionLine, const juce::String& key) const;
        int sectionEnd (int sectionLine) const;

        juce::StringArray lines;
    };

    // Reading and writing an ini file's bytes: UTF-16 with a byte-order mark and UTF-8 with
    // a mark keep their encoding; anything else is in the system code page.
    struct IniFileEncoding
    {
        enum Kind { codePage, utf8Bom, utf16le };
        static juce::String decode (const juce::MemoryBlock& bytes, Kind& kindOut);
        static juce::MemoryBlock encode (const juce::String& text, Kind kind);
    };
}
