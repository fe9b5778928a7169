// Any bytes as the application properties file, and any text as XML: what the checks let
// through must be read by JUCE's XmlDocument without harm (no overflow, no read past the
// end) and nest no deeper than the limit, as PropertiesFile reads its file and as
// getXmlValue and a save parse every value.
#include "core/app_properties.h"
#include "core/safe_xml.h"
#include <vector>

namespace
{
    int depthOf (const juce::XmlElement& root)
    {
        int deepest = 0;
        std::vector<std::pair<const juce::XmlElement*, int>> open { { &root, 1 } };
        while (! open.empty())
        {
            auto [element, depth] = open.back();
            open.pop_back();
            deepest = juce::jmax (deepest, depth);
            for (auto* child : element->getChildIterator())
                open.push_back ({ child, depth + 1 });
        }
        return deepest;
    }

    void parsedWithinLimit (const juce::String& text)
    {
        if (auto xml = juce::parseXML (text))
            if (depthOf (*xml) > maxXmlDepth)
                __builtin_trap();   // the walk let a deeper text through than it counted
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // The bytes as a properties file.
    juce::MemoryBlock bytes (data, size);
    if (auto xml = read_properties_xml (bytes))
    {
        if (depthOf (*xml) > maxXmlDepth)
            __builtin_trap();
        for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
            parsedWithinLimit (stored_property_text (*value));
        (void) xml->toString();   // as a save writes it
    }

    // The same bytes as a text given to XmlDocument.
    auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    if (xml_safe_for_juce (text))
        parsedWithinLimit (text);
    return 0;
}
