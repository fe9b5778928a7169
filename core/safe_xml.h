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

// True when XmlDocument may be given the text: valid UTF-8, no DTD, no element nesting
// deeper than maxDepth, none of the entity forms and none of the endless texts above. The text as XmlDocument reads it: UTF-8 that
// ends with a NUL. With outerElementOnly, for XmlDocument's reading of the root element
// alone (getDocumentElement (true)).
bool xml_safe_for_juce (juce::String::CharPointerType text, int maxDepth = maxXmlDepth, bool outerElementOnly = false);
bool xml_safe_for_juce (const juce::String& text, int maxDepth = maxXmlDepth);

// juce::parseXML for a text that passes the check; null for any other.
std::unique_ptr<juce::XmlElement> parse_xml_safely (const juce::String& text);
