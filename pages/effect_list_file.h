#pragma once
#include <juce_core/juce_core.h>
#include <memory>
#include "pages/effect_record.h"

// The two preset list formats and the local list file.
//
// Both are XML: a root `effect_h4max_list` holding one `category` element per preset, whose
// first attribute is the preset's description, and one child per parameter whose first
// attribute carries the parameter. The downloaded list names parameters by their device
// names ("mic:fxVol"), the local file by "para1".."para67". A preset has all 67 parameters or
// only the 17 microphone ones.

// Downloaded presets carry the language's online suffix; the local file's reader adds the
// import suffix, which loading strips again.
juce::String online_suffix (bool english);   // "_ONLINE" / "_在线"
juce::String online_suffix();                // by the language flag
juce::String import_suffix();                // "_导入"

// At most this many presets are read from, or written to, a list.
constexpr int maxListEntries = 2048;

// List documents (a file or a download) larger than this count as no document at all.
constexpr size_t maxListDocumentBytes = 16u * 1024u * 1024u;

// A decimal integer as the list files write it: leading white space, an optional sign, the
// digits up to the first other character; no digits give 0, and a number beyond the 32-bit
// range is clamped to it (never wrapped).
int parse_clamped_int (const juce::String& text);

// Which of the two names a reader looks parameters up by.
enum class EffectNames
{
    local,
    online
};

// One preset element into a record the caller has zeroed. The result is the description
// followed by `suffix`, or empty when the entry is invalid (wrong tag or child count, an
// unknown, repeated or missing parameter, a value out of range); the record then means nothing.
juce::String read_effect_entry (const juce::XmlElement* element, EffectRecord& record,
                                EffectNames names, const juce::String& suffix);
juce::String read_local_effect_entry (const juce::XmlElement* element, EffectRecord& record);
juce::String read_online_effect_entry (const juce::XmlElement* element, EffectRecord& record);

// One preset of the local file, from its `category` line to its end line, CR LF after each.
// The microphone part is always written, the reverb and echo parts only when not all zero.
juce::String effect_entry_to_xml (const juce::String& name, EffectRecord record);

// Text as an XML attribute value: & < > " escaped, every character below U+0020 as a
// numeric reference, so names with tabs and line breaks read back unchanged.
juce::String escape_xml_attribute (const juce::String& text);

// The whole local file for a list (its first maxListEntries presets).
juce::String local_effect_list_text (const EffectList& list);

// Parses a list document from bytes taken as UTF-8 text (never from a file, so no external
// entity is read): null when it is larger than maxListDocumentBytes or parse_xml_bytes_safely
// refuses it (core/safe_xml.h: not well-formed UTF-8, not safe for the parser, or holding
// characters a list could not write back).
std::unique_ptr<juce::XmlElement> parse_xml_document (const void* utf8, size_t size);

// Reads a whole file and parses it as above; null when it is missing, empty, not a regular
// file, too large or refused.
std::unique_ptr<juce::XmlElement> load_xml_file (const juce::String& path);

// A list root: named effect_h4max_list in any letter case, with at least one child.
bool is_effect_list_root (const juce::XmlElement* root);

// Presets of a downloaded list (root as is_effect_list_root accepts) into `into`, whose
// names are cleared first: each valid entry that carries the online suffix, at most
// min(capacity, maxListEntries). Returns how many were kept.
int read_online_effect_list (const juce::XmlElement& root, EffectList& into, const juce::String& onlineSuffix);

// Presets of a local list file's root into `into` (cleared first): valid entries whose
// description carries the online suffix, named by that description. Returns how many.
int read_local_effect_list (const juce::XmlElement& root, EffectList& into, const juce::String& onlineSuffix);

// setting\list_new_cn.xml or setting\list_new_en.xml in the program folder.
juce::File local_effect_list_file (bool english);

// Reads the local file into `list`, which changes only when at least one preset was kept
// (a missing, unreadable or foreign file leaves it as it was). Returns how many were kept.
int load_local_effect_list (const juce::File& file, EffectList& list, EffectList& scratch, const juce::String& onlineSuffix);

// Writes the list to the local file through a temporary file beside it, so the old file
// stays whole when anything fails. An empty list leaves the file untouched. False when
// nothing was written.
bool save_local_effect_list (const EffectList& list, const juce::File& file);
