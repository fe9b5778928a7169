#pragma once
#include <juce_core/juce_core.h>
#include <string>

// The plain-text side of the preset list download: the request, the response's header and
// body, the chunked transfer coding and the host names it may go to. No network here.

// A host name the download may connect to: letters, digits, '-' and '.', at most 253
// characters, every dot-separated label 1 to 63 characters.
bool is_valid_host_name (const juce::String& host);

// The GET request for `path` on `host`, every line ended by CR LF, ending with an empty line.
// It asks for the body as it is (no compression), since nothing here decompresses.
juce::String preset_list_request (const juce::String& path, const juce::String& host);

// The body of a whole response (the bytes after the first CR LF CR LF), decoded when the
// header's Transfer-Encoding ends in "chunked"; empty when there is no blank line.
std::string extract_http_body (const std::string& response);

// True when the header fields (the text before the blank line, status line first) name
// "chunked" as the last transfer coding: field name in any letter case, blanks around the
// value and between codings allowed.
bool is_chunked_transfer (const std::string& headers);

// Decodes a chunked body: each chunk's hexadecimal size line (blanks, '+', 0x and a chunk
// extension after ';' allowed) and at most that many bytes. Decoding ends, keeping what came
// before, at a size 0, a size line without digits, with '-' or beyond 32 bits, or at the
// end of the data; a chunk longer than what remains takes the rest.
std::string decode_chunked_body (const std::string& body);
