#pragma once
#include <juce_data_structures/juce_data_structures.h>

// The application properties: the user's properties file and, behind it, the one common to
// all users, kept as juce::ApplicationProperties keeps them (opened at first use, the user's
// falling back to the common one). JUCE's own class reads whatever is at the path: a FIFO
// blocks it, a huge file holds up the start, a deeply nested value overflows the stack. Here
// a file is given to JUCE only once it has been read as a regular file of at most 16 MiB
// holding the properties XML, every part of it safe for XmlDocument (safe_xml.h). Anything
// else counts as no file for reading (every value at its default) and is never saved over.
class AppProperties
{
public:
    explicit AppProperties (const juce::PropertiesFile::Options& storageParameters);
    ~AppProperties();

    juce::PropertiesFile* getUserSettings();
    juce::PropertiesFile* getCommonSettings();
    bool saveIfNeeded();

private:
    void openFiles();

    juce::PropertiesFile::Options options;
    std::unique_ptr<juce::PropertiesFile> userProps, commonProps;
};

// One properties file at the path the options give, opened by the rule above.
std::unique_ptr<juce::PropertiesFile> open_properties_file (const juce::PropertiesFile::Options& options);

// The root element of a properties file's bytes, read exactly as PropertiesFile::reload reads
// its file, but only when that reading is safe, the root is a properties file's, and every
// stored value can be taken as PropertiesFile takes it and is safe to parse as XML
// (getXmlValue and a save parse them); null otherwise.
std::unique_ptr<juce::XmlElement> read_properties_xml (const juce::MemoryBlock& bytes);

// A VALUE element's value as PropertiesFile keeps it: its first child as one line of XML,
// else its "val" attribute. Only for an element read_properties_xml has passed.
juce::String stored_property_text (const juce::XmlElement& value);
