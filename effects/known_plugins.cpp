#include "effects/known_plugins.h"
#include "effects/PluginCreation.h"
#include "effects/effect_document_rules.h"
#include "core/safe_xml.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "platform/system.h"

namespace
{
    // No VST 2 module comes near this; a bigger "plug-in" is not worth copying.
    constexpr size_t maxPluginFileBytes = (size_t) 2 * 1024 * 1024 * 1024;
}

juce::String vst_folder_identifier (const juce::String& fileOrIdentifier)
{
    return "./vst/" + identifierFileName (fileOrIdentifier);
}

bool VstFolderIdentifierScanner::findPluginTypesFor (juce::AudioPluginFormat& format,
                                                     juce::OwnedArray<juce::PluginDescription>& result,
                                                     const juce::String& fileOrIdentifier)
{
    format.findAllTypesForFile (result, fileOrIdentifier);

    for (auto* description : result)
        description->fileOrIdentifier = vst_folder_identifier (fileOrIdentifier);

    // A file that holds no plug-in is simply not added, as without this scanner: only the
    // crash marker blacklists.
    return true;
}

juce::File vst_folder()
{
    return platform::program_folder().getChildFile ("vst");
}

juce::File saved_plugin_list_file()
{
    return platform::program_file ("\\saved_vst_list.xml");
}

juce::File scan_crash_marker()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("tarvoPanel")
        .getChildFile ("scan_err.txt");
}

std::unique_ptr<juce::XmlElement> first_known_plugins (const juce::XmlElement& list, int maxEntries)
{
    auto kept = std::make_unique<juce::XmlElement> (list.getTagName());
    for (int i = 0; i < list.getNumAttributes(); ++i)
        kept->setAttribute (list.getAttributeName (i), list.getAttributeValue (i));

    // Built back to front: prepending takes no walk down the list.
    juce::Array<const juce::XmlElement*> entries;
    for (auto* entry : list.getChildIterator())
    {
        if (entries.size() == maxEntries)
        {
            platform::debug_output ("plug-in list: only the first " + juce::String (maxEntries) + " entries are read\n");
            break;
        }
        entries.add (entry);
    }
    for (int i = entries.size(); --i >= 0;)
        kept->prependChildElement (new juce::XmlElement (*entries.getUnchecked (i)));
    return kept;
}

std::unique_ptr<juce::XmlElement> known_plugins_xml (const juce::MemoryBlock& bytes)
{
    // The same text rules as an effect document's: UTF-8, no NUL, nothing but elements
    // after the declaration.
    const auto text = effect_document::documentText (bytes);
    if (! text.has_value())
        return {};

    auto xml = parse_xml_safely (*text);
    if (xml == nullptr)
        return {};

    return first_known_plugins (*xml, maxKnownPlugins);
}

bool read_known_plugins (juce::KnownPluginList& list, const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (platform::read_regular_file (file, platform::maxSettingsFileBytes, bytes) != platform::FileKind::regular)
        return false;

    auto xml = known_plugins_xml (bytes);
    if (xml == nullptr)
        return false;

    list.recreateFromXml (*xml);
    return true;
}

bool write_known_plugins (const juce::KnownPluginList& list, const juce::File& file)
{
    auto xml = list.createXml();
    if (xml == nullptr)
        return false;

    juce::XmlElement::TextFormat format;
    format.dtd = {};
    format.customEncoding = "UTF-8";
    return platform::replace_file_safely (file, xml->toString (format));
}

int scan_vst_folder (juce::KnownPluginList& list, juce::AudioPluginFormat& format, std::atomic<bool>& inProgress,
                     const std::function<bool()>& shouldStop)
{
    list.setCustomScanner (std::make_unique<VstFolderIdentifierScanner>());

    const auto marker = scan_crash_marker();
    marker.getParentDirectory().createDirectory();

    const juce::FileSearchPath searchPath (vst_folder().getFullPathName());
    juce::PluginDirectoryScanner scanner (list, format, searchPath, false, marker);

    // The scanner has blacklisted what the marker lists. Those files are never handed to it
    // again: it rewrites the marker around each file it loads, so a file it skipped as
    // blacklisted would drop out of the marker and be loaded (and crash the scan) again
    // once the list is read back without its blacklist.
    auto files = format.searchPathsForPlugins (searchPath, false, false);
    for (auto& blacklisted : list.getBlacklistedFiles())
        files.removeString (blacklisted);
    scanner.setFilesOrIdentifiersToScan (files);

    int scanned = 0;
    inProgress = true;
    juce::String nameBeingScanned;
    while (scanned < files.size() && ! shouldStop())
    {
        ++scanned;
        if (! scanner.scanNextFile (true, nameBeingScanned))
            break;
    }
    inProgress = false;
    return scanned;
}

bool import_plugin_file (const juce::File& chosen, const juce::File& vstFolder)
{
    const auto target = vstFolder.getChildFile (chosen.getFileName());

    if (platform::same_file (chosen, target))
        return true;

    if (! vstFolder.isDirectory() || platform::file_kind (chosen, maxPluginFileBytes) != platform::FileKind::regular)
        return false;

    // Named so that no scan takes the half-made copy for a plug-in.
    juce::TemporaryFile copy (target, vstFolder.getNonexistentChildFile (".import-" + target.getFileName(), ".part", false));
    return chosen.copyFileTo (copy.getFile()) && platform::move_file_over (copy.getFile(), target);
}
