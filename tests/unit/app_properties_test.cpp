// The application properties file: read only when it is a regular file of at most 16 MiB
// whose XML is safe for JUCE's parser; anything else gives the defaults and is never saved
// over. The XML check itself, against texts that would crash or mislead XmlDocument.
#include <gtest/gtest.h>
#include "core/app_properties.h"
#include "core/safe_xml.h"
#include "platform/safe_file.h"
#include <functional>
#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
    juce::String nested (int depth, const juce::String& tag = "a")
    {
        return juce::String::repeatedString ("<" + tag + ">", depth) + juce::String::repeatedString ("</" + tag + ">", depth);
    }

    juce::String propertiesWith (const juce::String& valueXml)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"pluginList\">" + valueXml
             + "</VALUE>\n  <VALUE name=\"pluginSortMethod\" val=\"2\"/>\n</PROPERTIES>\n";
    }

    juce::MemoryBlock contentsOf (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }
}

class AppPropertiesTest : public ::testing::Test
{
protected:
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();
    juce::PropertiesFile::Options options;
    juce::File file;

    void SetUp() override
    {
        folder.createDirectory();
        options.applicationName = "tarvoPanel";
        options.filenameSuffix = "settings";
        options.folderName = folder.getFullPathName();   // an absolute folder name takes the place of ~/.tarvoPanel
        file = options.getDefaultFile();
    }
    void TearDown() override { folder.deleteRecursively(); }
};

TEST_F (AppPropertiesTest, WhatIsNoPropertiesFileGivesDefaultsAndIsNeverSavedOver)
{
    const auto deep = nested (30000);
    auto escapedNested = [] (int depth) { return juce::String::repeatedString ("&lt;a&gt;", depth) + juce::String::repeatedString ("&lt;/a&gt;", depth); };
    struct Case
    {
        const char* what;
        std::function<void (const juce::File&)> plant;
    };
    auto text = [] (juce::String t) { return [t] (const juce::File& f) { f.replaceWithText (t, false, false, nullptr); }; };
    const Case cases[] = {
        { "30,000 nested elements in a value", text (propertiesWith (deep)) },
        { "66 levels in all",                  text (propertiesWith (nested (64))) },   // PROPERTIES, VALUE, 64 more
        { "a deep value stored as text",       text ("<PROPERTIES><VALUE name=\"pluginList\" val=\"" + escapedNested (2000) + "\"/></PROPERTIES>") },
        // JUCE would copy tens of gigabytes reading this value (seconds, minutes with a bigger one).
        { "a value of 120,000 references",     text ("<PROPERTIES><VALUE name=\"pluginList\" val=\"" + escapedNested (30000) + "\"/></PROPERTIES>") },
        { "a DTD",                             text ("<!DOCTYPE p [<!ENTITY e \"<a><a>\">]><PROPERTIES><VALUE name=\"x\">&e;</VALUE></PROPERTIES>") },
        { "an entity named like an element",   text ("<PROPERTIES><VALUE name=\"x\">&<a><a><a>;</VALUE></PROPERTIES>") },
        { "ends in a character reference",     text ("<PROPERTIES><VALUE name=\"x\" val=\"&#x4") },
        { "truncated",                         text (propertiesWith ("<KNOWNPLUGINS/>").dropLastCharacters (30)) },
        { "another root",                      text ("<SETTINGS><VALUE name=\"pluginSortMethod\" val=\"2\"/></SETTINGS>") },
        { "text before a child with children", text ("<PROPERTIES><VALUE name=\"x\"><a>text<b><c/></b></a></VALUE></PROPERTIES>") },
        { "JUCE's binary form",                text ("PROP\x01\x00\x00\x00") },
        { "a file over 16 MiB", [] (const juce::File& f)
          {
              juce::FileOutputStream out (f);
              out << propertiesWith ("<KNOWNPLUGINS/>");
              out << juce::String::repeatedString ("<!-- filler -->", (int) (platform::maxSettingsFileBytes / 15) + 1);
          } },
        { "a folder", [] (const juce::File& f) { f.createDirectory(); } },
#if ! JUCE_WINDOWS
        { "a FIFO", [] (const juce::File& f) { mkfifo (f.getFullPathName().toRawUTF8(), 0600); } },
        { "a link to /dev/zero", [] (const juce::File& f) { juce::File ("/dev/zero").createSymbolicLink (f, true); } },
#endif
    };

    for (auto& c : cases)
    {
        file.deleteRecursively();
        c.plant (file);
        const bool regular = platform::file_kind (file, 1 << 30) == platform::FileKind::regular;
        const auto before = regular ? contentsOf (file) : juce::MemoryBlock();

        {
            AppProperties properties (options);
            auto* settings = properties.getUserSettings();
            ASSERT_NE (settings, nullptr) << c.what;
            EXPECT_EQ (settings->getIntValue ("pluginSortMethod", 3), 3) << c.what;
            EXPECT_EQ (settings->getXmlValue ("pluginList"), nullptr) << c.what;
            settings->setValue ("mainWindowPos", "1 2 3 4");
            EXPECT_FALSE (properties.saveIfNeeded()) << c.what;
        }   // and again as it closes

        if (regular)
        {
            EXPECT_EQ (contentsOf (file), before) << c.what;
        }
    }
    file.deleteRecursively();
}

TEST_F (AppPropertiesTest, AFileTheProgramWroteReadsBack)
{
    // No file: defaults, and the first save makes it.
    {
        AppProperties properties (options);
        auto* settings = properties.getUserSettings();
        juce::XmlElement list ("KNOWNPLUGINS");
        list.createNewChildElement ("PLUGIN")->setAttribute ("name", "Reverb <1> & \"2\"");
        settings->setValue ("pluginList", &list);
        settings->setValue ("pluginSortMethod", 1);
        settings->setValue ("text", "line one\nline two & <three>");
        EXPECT_TRUE (properties.saveIfNeeded());
    }
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_NE (read_properties_xml (contentsOf (file)), nullptr);

    // The deepest nesting allowed reads too.
    {
        AppProperties properties (options);
        auto* settings = properties.getUserSettings();
        EXPECT_EQ (settings->getIntValue ("pluginSortMethod", 3), 1);
        EXPECT_EQ (settings->getValue ("text"), "line one\nline two & <three>");
        auto list = settings->getXmlValue ("pluginList");
        ASSERT_NE (list, nullptr);
        EXPECT_EQ (list->getChildByName ("PLUGIN")->getStringAttribute ("name"), "Reverb <1> & \"2\"");
        settings->setValue ("deep", parse_xml_safely (nested (maxXmlDepth - 2)).get());
        EXPECT_TRUE (properties.saveIfNeeded());
    }
    {
        AppProperties properties (options);
        EXPECT_NE (properties.getUserSettings()->getXmlValue ("deep"), nullptr);
    }

    // An empty file holds nothing to lose: it reads as empty and is written over.
    file.replaceWithText ({});
    {
        AppProperties properties (options);
        properties.getUserSettings()->setValue ("pluginSortMethod", 2);
        EXPECT_TRUE (properties.saveIfNeeded());
    }
    EXPECT_TRUE (file.loadFileAsString().contains ("pluginSortMethod"));
}

TEST (SafeXml, WalksTheTextAsXmlDocumentReadsIt)
{
    struct Case { const char* what; juce::String text; bool safe; };
    const Case cases[] = {
        { "64 levels",                      nested (64), true },
        { "65 levels",                      nested (65), false },
        { "65 empty elements side by side", juce::String::repeatedString ("<a/>", 65), true },
        { "siblings at depth 64",           nested (63).replace ("</a></a>", "</a><b/><b/></a>"), true },
        { "self-closing at 65",             nested (64).replace ("</a></a>", "<c/></a></a>"), false },
        { "'<' in comments and CDATA",      "<r><!-- <a><a><a> --><![CDATA[<a><a>]]></r>", true },
        { "'>' inside an attribute",        "<r x=\"/>\"><a><a></a></a></r>", true },
        { "closing tags in attributes",     "<r x=\"</r></r>\">" + nested (64) + "</r>", false },
        { "a text that never ends",         "<a><a><a>", true },
        { "a DTD",                          "<!DOCTYPE a><a/>", false },
        { "an entity named like an element", "<a>&<b><b>;</a>", false },
        { "an entity without its ';'",      "<a>&<b>", true },   // XmlDocument stops there
        { "ends inside &#x",                "<a>&#x4", false },
        { "ends inside &#",                 "<a>&#12", true },
        { "complete references",            "<a x=\"&#x41;&#65;&amp;&lt;\">&#x42;&quot;</a>", true },
        { "a reference beyond an int",      "<a>&#999999999999;</a>", false },   // undefined behaviour in XmlDocument
        { "letters added up beyond an int", juce::String::fromUTF8 ("<a>&#9\xe5\x9c\xa8\xe5\x9c\xa8\xe5\x9c\xa8\xe5\x9c\xa8\xe5\x9c\xa8\xe5\x9c\xa8;</a>"), false },
        { "the largest int",                "<a>&#2147483647;</a>", true },
        { "no character, but an int",       "<a>&#x110000;&#0;</a>", true },
        { "a header and a comment first",   "<?xml version=\"1.0\"?><!-- c --><a/>", true },
        { "nothing",                        {}, true },
        { "text after an instruction",      "<r><?pi?>text</r>", false },   // XmlDocument would never return
        { "an instruction after text",      "<r>text<?pi?></r>", true },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (xml_safe_for_juce (c.text, maxXmlDepth), c.safe) << c.what;
        if (c.safe)
            juce::parseXML (c.text);   // and XmlDocument takes it
    }
    EXPECT_TRUE (xml_safe_for_juce (nested (5), 5));
    EXPECT_FALSE (xml_safe_for_juce (nested (6), 5));

    // Bytes as a file holds them: a character cut short by the end, or no UTF-8 at all.
    EXPECT_FALSE (xml_safe_for_juce (juce::String::CharPointerType ("<a>\xe6\xb5")));
    EXPECT_FALSE (xml_safe_for_juce (juce::String::CharPointerType ("<a x=\"\xff\xff\"/>")));
    EXPECT_TRUE (xml_safe_for_juce (juce::String::CharPointerType ("<a>\xe6\xb5\x81</a>")));
}

TEST (SafeXml, XmlCharactersOnlyForTextsWrittenBack)
{
    // Safe for XmlDocument either way; only the stricter check refuses what could not be
    // written out as a character again.
    struct Case { const char* text; bool xmlOnly; };
    const Case cases[] = {
        { "<a x=\"\x01\"/>", false },
        { "<a>&#1;</a>", false },
        { "<a>&#xD800;</a>", false },
        { "<a>&#xFFFF;</a>", false },
        { "<a>&#x110000;</a>", false },
        { "<a>&#12x;</a>", false },
        { "<a>&#x41</a>", false },
        { "<a x=\"&#9;&#10;&#13;&#x10FFFF;\">\t\r\n\xe5\x9c\xa8</a>", true },
    };
    for (auto& c : cases)
    {
        const juce::String::CharPointerType text (c.text);
        EXPECT_TRUE (xml_safe_for_juce (text)) << c.text;
        EXPECT_EQ (xml_safe_for_juce (text, maxXmlDepth, false, XmlCharacters::xmlOnly), c.xmlOnly) << c.text;
    }

    // From bytes: well-formed UTF-8 only, and nothing read past them.
    const std::string cutShort = "<a>\xe5\x9c";
    EXPECT_EQ (parse_xml_bytes_safely (cutShort.data(), cutShort.size()), nullptr);
    const std::string surrogate = "<a>\xed\xa0\x80</a>";
    EXPECT_TRUE (xml_safe_for_juce (juce::String::CharPointerType (surrogate.c_str())));
    EXPECT_EQ (parse_xml_bytes_safely (surrogate.data(), surrogate.size()), nullptr);
    const std::string marked = "\xef\xbb\xbf<a x=\"\xe5\x9c\xa8\"/>";
    auto xml = parse_xml_bytes_safely (marked.data(), marked.size());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("x"), juce::String::fromUTF8 ("\xe5\x9c\xa8"));
}
