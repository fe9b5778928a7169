#pragma once
#include "soundpad/hot_key_map.h"

// The hot-key file: "setting\hotkey_cn.xml" (Chinese) or "hotkey_en.xml" (English), one
// line of text:
//   <?xml version="1.0" encoding="UTF - 8"?><hotkey><item file="B"  key="K" />...</hotkey>
// with an item per map entry in the map's order, B the name in JUCE's base-64 form and K
// the code in signed decimal.
namespace hot_key_file
{
    // The file of the current language under the program folder.
    juce::File path();

    // JUCE's base-64 form of the name's UTF-8 bytes: "<byte count>.<characters>".
    juce::String encode_name (const juce::String& name);

    // The name a base-64 value stands for, read as JUCE's decoder reads it, except that
    // the stated byte count is limited to what the characters can fill (a huge or negative
    // count no longer allocates without bound; the bytes it would add are zeros, which end
    // the text anyway), and the bytes read strictly as UTF-8 (malformed sequences become
    // U+FFFD). No full stop: the empty name.
    juce::String decode_name (const juce::String& value);

    // The whole file text for a map.
    juce::String text_of (const HotKeyMap& map);

    // Adds the items of a file text to the map: every child of the document element, its
    // attribute at position 0 as the name, at position 1 as the code (whatever the names of
    // tags and attributes); a later item with the same code replaces the earlier name. Text
    // that does not parse, that the program's XML check refuses (a document type, elements
    // nested too deep, the entity and processing-instruction forms JUCE's parser mishandles),
    // or that holds a character reference to no character adds nothing.
    void read_text (const juce::String& text, HotKeyMap& map);

    // The text of the file's bytes: UTF-8 up to the first zero byte (after a UTF-8 byte-order
    // mark, if any), or UTF-16 after its byte-order mark read strictly (a lone surrogate gives
    // U+FFFD). UTF-8 that the program's XML check refuses (malformed sequences included)
    // gives the empty text.
    juce::String text_of_bytes (const void* data, size_t size);

    // Reads the file into the map; a missing or unreadable file, or anything but a regular
    // file of at most platform::maxSettingsFileBytes, adds nothing.
    void load (const juce::File& file, HotKeyMap& map);

    // Writes the map's text through a temporary file beside it, so a failed write leaves
    // the previous file whole; creates the folder when missing. False when it failed.
    bool save (const juce::File& file, const HotKeyMap& map);

    // A code from the key attribute: leading white space, an optional sign, decimal digits
    // up to the first other character; no digits give 0. Values beyond the int range give
    // the nearest int (no key press makes either).
    int parse_code (const juce::String& text);
}
