#include "core/app_properties.h"
#include "core/safe_xml.h"
#include "platform/safe_file.h"
#include "platform/system.h"

namespace
{
    // An XmlDocument that reads from bytes as it reads from a file, and from nowhere else.
    struct BytesSource : public juce::InputSource
    {
        explicit BytesSource (const juce::MemoryBlock& b) : bytes (b) {}
        juce::InputStream* createInputStream() override { return new juce::MemoryInputStream (bytes, false); }
        juce::InputStream* createInputStreamFor (const juce::String&) override { return nullptr; }
        juce::int64 hashCode() const override { return 0; }
        const juce::MemoryBlock& bytes;
    };

    // Whether XmlDocument's reading of a file with these bytes is safe. PropertiesFile asks it
    // for the root element alone (from the first 8 KiB), then for the whole document; a
    // UTF-16 file is converted at the first step and the second parses that same converted
    // first 8 KiB.
    bool safeAsPropertiesFileReadsIt (const juce::MemoryBlock& bytes)
    {
        auto textOf = [] (const juce::MemoryBlock& b, size_t limit)
        {
            juce::MemoryBlock data (b.getData(), juce::jmin (b.getSize(), limit));
            data.append ("", 1);
            return data;
        };
        auto prefix = textOf (bytes, 8192);
        if (prefix.getSize() <= 3)
            return true;   // two bytes or fewer: XmlDocument reads nothing from them

        auto* text = static_cast<const char*> (prefix.getData());
        if (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (text) || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (text))
            return xml_safe_for_juce (juce::String::createStringFromData (prefix.getData(), (int) prefix.getSize()));

        auto whole = textOf (bytes, bytes.getSize());
        auto skipMark = [] (const char* t) { return juce::CharPointer_UTF8::isByteOrderMark (t) ? t + 3 : t; };
        return xml_safe_for_juce (juce::String::CharPointerType (skipMark (text)), maxXmlDepth, true)
            && xml_safe_for_juce (juce::String::CharPointerType (skipMark (static_cast<const char*> (whole.getData()))));
    }
}

namespace
{
    // XmlElement's one-line form writes an element that follows text with an indentation of
    // its own, and then, for an attribute list to wrap or a child to start, a line break of
    // null: such an element with anything in it crashes toString (and so PropertiesFile's
    // reading of a value stored as XML).
    bool writesOnOneLine (const juce::XmlElement& root)
    {
        std::vector<const juce::XmlElement*> open { &root };
        while (! open.empty())
        {
            auto* element = open.back();
            open.pop_back();
            bool afterText = false;
            for (auto* child : element->getChildIterator())
            {
                if (afterText && ! child->isTextElement() && (child->getNumAttributes() > 0 || child->getFirstChildElement() != nullptr))
                    return false;
                afterText = child->isTextElement();
                open.push_back (child);
            }
        }
        return true;
    }
}

juce::String stored_property_text (const juce::XmlElement& value)
{
    if (auto* first = value.getFirstChildElement())
        return first->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    return value.getStringAttribute ("val");
}

std::unique_ptr<juce::XmlElement> read_properties_xml (const juce::MemoryBlock& bytes)
{
    if (! safeAsPropertiesFileReadsIt (bytes))
        return {};

    juce::XmlDocument document { juce::String() };
    document.setInputSource (new BytesSource (bytes));
    auto xml = document.getDocumentElementIfTagMatches ("PROPERTIES");
    if (xml == nullptr)
        return {};

    // Every value, as PropertiesFile keeps it, is parsed as XML when it is asked for as XML
    // and again at every save.
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
    {
        auto* first = value->getFirstChildElement();
        if ((first != nullptr && ! writesOnOneLine (*first)) || ! xml_safe_for_juce (stored_property_text (*value)))
            return {};
    }
    return xml;
}

std::unique_ptr<juce::PropertiesFile> open_properties_file (const juce::PropertiesFile::Options& options)
{
    const auto file = options.getDefaultFile();
    juce::MemoryBlock bytes;
    switch (platform::read_regular_file (file, platform::maxSettingsFileBytes, bytes))
    {
        case platform::FileKind::missing:
            return std::make_unique<juce::PropertiesFile> (file, options);   // made at the first save
        case platform::FileKind::regular:
            if (bytes.isEmpty() || read_properties_xml (bytes) != nullptr)
                return std::make_unique<juce::PropertiesFile> (file, options);
            break;
        case platform::FileKind::refused:
            break;
    }

    // Without a file it reads nothing and saves nowhere.
    platform::debug_output ("properties: " + file.getFullPathName() + " is not a readable properties file;"
                            " using the defaults and never saving over it\n");
    return std::make_unique<juce::PropertiesFile> (juce::File(), options);
}

AppProperties::AppProperties (const juce::PropertiesFile::Options& storageParameters)
    : options (storageParameters)
{
}

AppProperties::~AppProperties()
{
    // The user's file falls back to the common one: it goes first, and each saves what changed.
    userProps.reset();
    commonProps.reset();
}

void AppProperties::openFiles()
{
    auto o = options;
    if (userProps == nullptr)
    {
        o.commonToAllUsers = false;
        userProps = open_properties_file (o);
    }
    if (commonProps == nullptr)
    {
        o.commonToAllUsers = true;
        commonProps = open_properties_file (o);
    }
    userProps->setFallbackPropertySet (commonProps.get());
}

juce::PropertiesFile* AppProperties::getUserSettings()
{
    if (userProps == nullptr)
        openFiles();
    return userProps.get();
}

juce::PropertiesFile* AppProperties::getCommonSettings()
{
    if (commonProps == nullptr)
        openFiles();
    return commonProps.get();
}

bool AppProperties::saveIfNeeded()
{
    return (userProps == nullptr || userProps->saveIfNeeded())
        && (commonProps == nullptr || commonProps->saveIfNeeded());
}
