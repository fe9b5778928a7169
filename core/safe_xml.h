#pragma once
#include <juce_core/juce_core.h>

// XML from outside the program, given to JUCE's XmlDocument only once it is known to be
// safe for it. XmlDocument recurses once per level of element nesting (a deep enough text
// overflows the stack), expands a DTD's entities in ways of its own (and reads files named
// there), parses an entity name that begins with '<' as elements, and reads past the end of
// a text that stops inside a hexadecimal character reference or holds a UTF-8 sequence cut
// short, and never comes back from an element whose text begins with a processing
// instruction. The check walks the text the way XmlDocument does, without recursing, and
// refuses all of these.

// Deeper than anything the program stores (the plug-in list is three levels below the root).
constexpr int maxXmlDepth = 64;

// What the check asks of the characters themselves.
enum class XmlCharacters
{
    // Whatever XmlDocument reads.
    asRead,
    // Only characters XML allows (no control characters but tab, line feed and carriage
    // return, no surrogates, neither U+FFFE nor U+FFFF), written out or as well-formed
    // numeric references: every string read from the document can be written as UTF-8 and
    // read back unchanged. For documents whose texts the program keeps and writes again.
    xmlOnly
};

// True when XmlDocument may be given the text: valid UTF-8, no DTD, no element nesting
// deeper than maxDepth, none of the entity forms and none of the endless texts above, no
// numeric reference beyond the int XmlDocument adds it up in. The text as XmlDocument reads
// it: UTF-8 that ends with a NUL. With outerElementOnly, for XmlDocument's reading of the
// root element alone (getDocumentElement (true)).
bool xml_safe_for_juce (juce::String::CharPointerType text, int maxDepth = maxXmlDepth, bool outerElementOnly = false,
                        XmlCharacters characters = XmlCharacters::asRead);
bool xml_safe_for_juce (const juce::String& text, int maxDepth = maxXmlDepth);

// juce::parseXML for a text that passes the check; null for any other.
std::unique_ptr<juce::XmlElement> parse_xml_safely (const juce::String& text);

// Well-formed UTF-8 (RFC 3629: no overlong form, no surrogate, nothing beyond U+10FFFF)
// without a zero byte.
bool is_well_formed_utf8 (const void* data, size_t size);

// A document from bytes (a file's, a download's), parsed only when they are well-formed
// UTF-8 (a leading byte-order mark skipped) and the text passes the check with
// XmlCharacters::xmlOnly; null otherwise. Never reads past the bytes, never a file.
std::unique_ptr<juce::XmlElement> parse_xml_bytes_safely (const void* utf8, size_t size);
