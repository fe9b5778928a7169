#pragma once
#include <cstddef>

// A strict, non-recursive check that a document is well-formed XML of the plain kind the
// preset lists are, made before JUCE's parser sees it. That parser is lenient with broken
// markup, and broken markup can make it recurse until the stack runs out, loop forever (a
// processing instruction inside an element, followed by text) or overflow an integer
// (a numeric character reference with many digits); on well-formed input it is sound.
//
// Accepted: an optional UTF-8 byte-order mark; before and after the root element only white
// space, comments and processing instructions; elements with ASCII names and quoted
// attributes, nested at most maxDepth deep, each closed by its own name; text, comments and
// CDATA sections inside; the five predefined entities and numeric references to characters
// XML allows, and only such characters themselves. Refused besides anything malformed: a DOCTYPE (and so every entity
// definition), processing instructions inside the root, names that are not ASCII.
// The text must already be checked UTF-8.
bool is_plain_well_formed_xml (const char* utf8, size_t size, int maxDepth);
