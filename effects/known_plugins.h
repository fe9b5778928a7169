#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <atomic>
#include <functional>

// The rules of the plug-in list behind the graph page: which identifier a scan records,
// where the list and the scan's crash marker live, how the stored list is read and written
// and how an imported plug-in reaches the vst folder. No component here: the plug-in list
// column (plugin_list.h) and the benchmarks use them alike.

// The identifier a scan records for a plug-in file: "./vst/" and the file's name (its last
// path component), so the list stays valid when the program folder moves; plug-ins are
// always loaded from the vst folder anyway (PluginCreation.h).
juce::String vst_folder_identifier (const juce::String& fileOrIdentifier);

// KnownPluginList's scanner for every scan of the page's list: the format finds the file's
// plug-ins as it would on its own, and each description found gets the identifier above.
// JUCE's list still checks the file's full path against what it lists and blacklists.
class VstFolderIdentifierScanner : public juce::KnownPluginList::CustomScanner
{
public:
    bool findPluginTypesFor (juce::AudioPluginFormat&, juce::OwnedArray<juce::PluginDescription>& result,
                             const juce::String& fileOrIdentifier) override;
};

// The program folder's vst folder (searched by scans, filled by imports).
juce::File vst_folder();

// saved_vst_list.xml beside the program.
juce::File saved_plugin_list_file();

// The scan's crash marker, scan_err.txt, in the user's own application data folder
// (tarvoPanel): the program folder may be read-only, and a marker that cannot be written
// would let one crashing plug-in end every later scan. Every file that once crashed a scan
// stays listed there and is blacklisted by every scan from then on.
juce::File scan_crash_marker();

// A stored plug-in list is read back entry by entry, each compared with every entry before
// it, so a huge list (100,000 entries) would hold the GUI thread for minutes. It is cut to
// its first maxKnownPlugins entries, far more plug-ins than anyone installs.
constexpr int maxKnownPlugins = 2000;

// The list (its tag and attributes) with its first maxEntries entries; one line on the
// debugger output when some are left out.
std::unique_ptr<juce::XmlElement> first_known_plugins (const juce::XmlElement& list, int maxEntries);

// The root element of a stored plug-in list's bytes: UTF-8 XML that is safe for JUCE's
// parser (no DTD, no processing instruction, bounded nesting), cut to maxKnownPlugins
// entries. Null for anything else.
std::unique_ptr<juce::XmlElement> known_plugins_xml (const juce::MemoryBlock& bytes);

// Rebuilds the list from a stored list file (saved_vst_list.xml) when it holds one; a
// missing, oversized, damaged or foreign file leaves the list as it is. True when read.
bool read_known_plugins (juce::KnownPluginList&, const juce::File&);

// Writes the list's XML (UTF-8, no DTD) through a temporary file that replaces the old one
// only once it is complete; false when it could not be written (the old file stays).
bool write_known_plugins (const juce::KnownPluginList&, const juce::File&);

// Scans the vst folder (not its sub-folders) for plug-ins of the format into the list,
// file by file, recording them by the identifiers above (the list keeps the scanner), with the crash marker above: a file is written to the marker before it
// is loaded and taken off once it loaded, and files listed there are blacklisted and
// never loaded again. `inProgress` is set while files are being loaded; the scan stops
// between two files when shouldStop says so. Gives the number of files scanned.
int scan_vst_folder (juce::KnownPluginList&, juce::AudioPluginFormat&, std::atomic<bool>& inProgress,
                     const std::function<bool()>& shouldStop);

// Copies a chosen plug-in file into the vst folder under its own name. The copy goes to a
// temporary file there and then takes the name, so an existing plug-in of that name is
// replaced only by a complete copy; a file that already is that file (chosen from the vst
// folder itself, or through another name of it) is left alone, and anything but a regular
// file (a folder, a FIFO, a device) is not copied. True when the folder then holds it.
bool import_plugin_file (const juce::File& chosen, const juce::File& vstFolder);
