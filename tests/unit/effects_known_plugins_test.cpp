// The plug-in list's rules on real files: the identifiers a scan records, scans of the vst
// folder with our test plug-ins (garbage and files without a plug-in among them), the
// stored list saved_vst_list.xml read and written, imports into the vst folder, the crash
// marker (a scan in a child process that a plug-in kills), and the save dialog's name rule.
#include <gtest/gtest.h>
#include "support/effects_test_support.h"
#include "support/scoped_env.h"
#include "effects/GraphDocumentComponent.h"
#include "effects/effect_save_rules.h"
#include "effects/known_plugins.h"
#include "effects/plugin_list.h"
#include "platform/safe_file.h"
#include <limits>
#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
    // Our test plug-ins' file names as a scan records them.
    juce::String recorded (const juce::String& name)
    {
        return "./vst/" + EffectsFixture::pluginFileName (name);
    }

    // The list's identifiers, one line each, in list order.
    juce::String identifiers (const juce::KnownPluginList& list)
    {
        juce::StringArray ids;
        for (auto& type : list.getTypes())
            ids.add (type.fileOrIdentifier);
        return ids.joinIntoString ("\n");
    }

    juce::String lines (juce::StringArray texts, bool sorted = false)
    {
        if (sorted)
            texts.sort (false);
        return texts.joinIntoString ("\n");
    }

    int scan (juce::KnownPluginList& list)
    {
        juce::VSTPluginFormat vst;
        std::atomic<bool> inProgress { false };
        return scan_vst_folder (list, vst, inProgress, []
                                { return false; });
    }

    class KnownPlugins : public testing::Test
    {
    protected:
        void SetUp() override { scan_crash_marker().deleteFile(); }
        void TearDown() override { scan_crash_marker().deleteFile(); }

        EffectsFixture fixture;
    };
}

TEST (KnownPluginRules, IdentifierIsTheFileNameInTheVstFolder)
{
    struct Case
    {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        { "C:\\Panel\\vst\\Echo.dll", "./vst/Echo.dll" },
        { "/opt/panel/vst/dp_gain.so", "./vst/dp_gain.so" },
        { "D:/Other/Chorus.dll", "./vst/Chorus.dll" },
        { "./vst/Echo.dll", "./vst/Echo.dll" },
        { "Echo.dll", "./vst/Echo.dll" },
    };
    for (auto& c : cases)
        EXPECT_EQ (vst_folder_identifier (c.given), c.expected) << c.given;
}

TEST (KnownPluginRules, DragDescriptionsAndTheRowTheyName)
{
    juce::SparseSet<int> rows;
    rows.addRange ({ 0, 1 });
    rows.addRange ({ 2, 3 });
    EXPECT_EQ (SourceItemListboxContents_plugin_list::describeRows (rows), "1, 3");

    struct Case
    {
        const char* description;
        juce::int64 number;
    };
    const Case cases[] = {
        { "3, 5, 6", 3 },
        { "  12", 12 },
        { "7abc", 7 },
        { "", 0 },
        { "abc", 0 },
        { "-4", 0 },
        { "0", 0 },
        { "99999999999999999999999", std::numeric_limits<juce::int64>::max() },
    };
    for (auto& c : cases)
        EXPECT_EQ (GraphDocumentComponent::leadingNumber (c.description), c.number) << c.description;
}

TEST (KnownPluginRules, PaintDebugLinesAreCutToTheirBuffer)
{
    auto lines = SourceItemListboxContents_plugin_list::paintDebugLines (5, 1, "DP Gain");
    ASSERT_EQ (lines.size(), 2);
    EXPECT_EQ (lines[0], "ggg(5),ccc(1)\r\n");
    EXPECT_EQ (lines[1], "totoal(5),cur(1),name(DP Gain)\r\n");

    // The last two rows write only the first line.
    EXPECT_EQ (SourceItemListboxContents_plugin_list::paintDebugLines (5, 3, "x").size(), 1);

    // A name far longer than the buffer: the line is cut, nothing overflows.
    const auto longName = juce::String::repeatedString (juce::String::fromUTF8 ("名"), 5000);
    lines = SourceItemListboxContents_plugin_list::paintDebugLines (5, 0, longName);
    EXPECT_EQ (lines[1].length(), 1023);
    EXPECT_TRUE (lines[1].startsWith ("totoal(5),cur(0),name("));
}

TEST (KnownPluginRules, EffectNamesMustBeOneFileName)
{
    for (auto* good : { "Warm", " leading space", "trailing space ", "混响 1", "a.b", "CONSOLE", "COM0", "LPT10" })
        EXPECT_TRUE (effect_save::isValidName (juce::String::fromUTF8 (good))) << good;

    for (auto* bad : { "", "   ", "a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", ".", "..", "CON", "nul",
                       "Com1", "LPT9.txt", "aux " })
        EXPECT_FALSE (effect_save::isValidName (bad)) << bad;

    for (juce::juce_wchar control : { 1, 9, 10, 13, 31, 127 })
        EXPECT_FALSE (effect_save::isValidName ("a" + juce::String::charToString (control) + "b")) << (int) control;

    EXPECT_EQ (effect_save::relativePath (juce::String::fromUTF8 ("人声"), " x"), juce::String::fromUTF8 ("人声/ x.filtergraph"));
}

//==============================================================================
TEST_F (KnownPlugins, ScanRecordsPluginsByTheirFileInTheVstFolder)
{
    for (auto* name : { "dp_gain", "dp_plain", "dp_midi", "dp_garbage", "dp_noentry" })
        fixture.installPlugin (name);
    vst_folder().getChildFile ("readme.txt").replaceWithText ("not a plug-in");
    vst_folder().getChildFile ("sub").createDirectory();
    fixture.installPlugin ("dp_programs20", "sub/" + EffectsFixture::pluginFileName ("dp_programs20"));

    juce::KnownPluginList list;
    scan (list);

    // Only the three real plug-ins; no sub-folder is searched.
    EXPECT_EQ (lines (juce::StringArray::fromLines (identifiers (list)), true),
               lines ({ recorded ("dp_gain"), recorded ("dp_midi"), recorded ("dp_plain") }));
    EXPECT_TRUE (list.getBlacklistedFiles().isEmpty());

    // A second scan loads them again and keeps one row each.
    const auto before = list.getTypes();
    scan (list);
    ASSERT_EQ (list.getNumTypes(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (list.getTypes()[i].fileOrIdentifier, before[i].fileOrIdentifier);

    // The stored list: root, one PLUGIN per plug-in with the vst-folder identifier.
    ASSERT_TRUE (write_known_plugins (list, saved_plugin_list_file()));
    auto text = saved_plugin_list_file().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.contains ("<!DOCTYPE"));
    auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "KNOWNPLUGINS");
    EXPECT_EQ (xml->getNumChildElements(), 3);
    auto* gain = xml->getChildByAttribute ("file", recorded ("dp_gain"));
    ASSERT_NE (gain, nullptr);
    EXPECT_EQ (gain->getTagName(), "PLUGIN");
    EXPECT_EQ (gain->getStringAttribute ("format"), "VST");

    // Read back as the page reads it at start-up (JUCE's list puts each entry it reads at
    // the top, so the order turns round).
    juce::KnownPluginList again;
    EXPECT_TRUE (read_known_plugins (again, saved_plugin_list_file()));
    EXPECT_EQ (lines (juce::StringArray::fromLines (identifiers (again)), true), lines (juce::StringArray::fromLines (identifiers (list)), true));
}

TEST_F (KnownPlugins, ScanWithoutVstFolderFindsNothing)
{
    juce::KnownPluginList list;
    list.addType (fixture.describe ("dp_gain"));
    vst_folder().deleteRecursively();

    EXPECT_EQ (scan (list), 0);
    EXPECT_EQ (identifiers (list), recorded ("dp_gain"));   // what was listed stays
}

TEST_F (KnownPlugins, ScanStopsBetweenFilesWhenAsked)
{
    for (auto* name : { "dp_gain", "dp_plain", "dp_midi" })
        fixture.installPlugin (name);

    juce::KnownPluginList list;
    juce::VSTPluginFormat vst;
    std::atomic<bool> inProgress { false };
    int asked = 0;
    EXPECT_EQ (scan_vst_folder (list, vst, inProgress, [&]
                                { return ++asked > 1; }),
               1);
    EXPECT_EQ (list.getNumTypes(), 1);
    EXPECT_FALSE (inProgress);
}

TEST_F (KnownPlugins, StoredListIsReadOnlyWhenItIsOne)
{
    juce::KnownPluginList scanned;
    scanned.addType (fixture.describe ("dp_gain"));
    scanned.addToBlacklist ("/somewhere/vst/dp_crash.so");
    ASSERT_TRUE (write_known_plugins (scanned, saved_plugin_list_file()));
    const auto good = saved_plugin_list_file().loadFileAsString();

    juce::KnownPluginList list;
    ASSERT_TRUE (read_known_plugins (list, saved_plugin_list_file()));
    EXPECT_EQ (identifiers (list), recorded ("dp_gain"));
    EXPECT_EQ (lines (list.getBlacklistedFiles()), "/somewhere/vst/dp_crash.so");

    // Anything else leaves the list as it was, without a word.
    const juce::String damaged[] = {
        {},
        "not xml at all",
        good.substring (0, good.length() / 2),
        "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"/etc/passwd\">]><KNOWNPLUGINS>&e;</KNOWNPLUGINS>",
        "<KNOWNPLUGINS><?pi x?><PLUGIN name=\"x\"/></KNOWNPLUGINS>",
        juce::String::repeatedString ("<a>", 100000),
    };
    for (auto& text : damaged)
    {
        saved_plugin_list_file().replaceWithText (text);
        EXPECT_FALSE (read_known_plugins (list, saved_plugin_list_file())) << text.substring (0, 60);
        EXPECT_EQ (list.getNumTypes(), 1);
    }

    // Bytes that are no UTF-8, and a folder in the list's place.
    const char broken[] = { '<', 'K', 'N', (char) 0xff, (char) 0xfe, '>' };
    saved_plugin_list_file().replaceWithData (broken, sizeof (broken));
    EXPECT_FALSE (read_known_plugins (list, saved_plugin_list_file()));
    saved_plugin_list_file().deleteFile();
    saved_plugin_list_file().createDirectory();
    EXPECT_FALSE (read_known_plugins (list, saved_plugin_list_file()));
    EXPECT_EQ (list.getNumTypes(), 1);

    // A list that cannot be written (a folder stands there) reports it and stays in memory.
    // (Wine's ReplaceFile, unlike Windows', puts the file in a folder's place.)
#if ! JUCE_WINDOWS
    EXPECT_FALSE (write_known_plugins (scanned, saved_plugin_list_file()));
    EXPECT_TRUE (saved_plugin_list_file().isDirectory());
#endif
}

TEST_F (KnownPlugins, StoredListIsReplacedWholeNeverAppendedTo)
{
    // A longer old list: a write that appended or overwrote in place would leave its tail.
    juce::KnownPluginList many, one;
    for (auto* name : { "dp_gain", "dp_plain", "dp_midi" })
        many.addType (fixture.describe (name));
    one.addType (fixture.describe ("dp_gain"));

    ASSERT_TRUE (write_known_plugins (many, saved_plugin_list_file()));
    ASSERT_TRUE (write_known_plugins (one, saved_plugin_list_file()));

    juce::KnownPluginList read;
    ASSERT_TRUE (read_known_plugins (read, saved_plugin_list_file()));
    EXPECT_EQ (identifiers (read), recorded ("dp_gain"));
    EXPECT_EQ (saved_plugin_list_file().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*saved_vst_list*").size(), 1);
}

TEST_F (KnownPlugins, ImportCopiesIntoTheVstFolder)
{
    juce::TemporaryFile chosenFolder;
    const auto outside = chosenFolder.getFile();
    outside.createDirectory();
    const auto gain = EffectsFixture::builtPlugin ("dp_gain");
    const auto name = gain.getFileName();
    ASSERT_TRUE (gain.copyFileTo (outside.getChildFile (name)));

    // A new file arrives complete.
    EXPECT_TRUE (import_plugin_file (outside.getChildFile (name), vst_folder()));
    EXPECT_TRUE (vst_folder().getChildFile (name).hasIdenticalContentTo (gain));

    // A file of the same name is replaced by the new one, whole.
    outside.getChildFile (name).replaceWithText ("a newer version");
    EXPECT_TRUE (import_plugin_file (outside.getChildFile (name), vst_folder()));
    EXPECT_EQ (vst_folder().getChildFile (name).loadFileAsString(), "a newer version");

    // The target itself, chosen from the vst folder, is left alone (a copy that deleted the
    // target first would have lost it).
    ASSERT_TRUE (gain.copyFileTo (vst_folder().getChildFile (name)));
    EXPECT_TRUE (import_plugin_file (vst_folder().getChildFile (name), vst_folder()));
    EXPECT_TRUE (vst_folder().getChildFile (name).hasIdenticalContentTo (gain));

    // Nothing but regular files is copied; without a vst folder nothing arrives.
    EXPECT_FALSE (import_plugin_file (outside, vst_folder()));
    EXPECT_FALSE (import_plugin_file (outside.getChildFile ("missing.dll"), vst_folder()));
    const auto noFolder = outside.getChildFile ("no-such-folder");
    EXPECT_FALSE (import_plugin_file (outside.getChildFile (name), noFolder));
    EXPECT_FALSE (noFolder.exists());

    // No half-made copy is left behind.
    EXPECT_TRUE (vst_folder().findChildFiles (juce::File::findFiles, false, "*.part").isEmpty());
}

#if ! JUCE_WINDOWS
TEST_F (KnownPlugins, ImportLeavesTheTargetAloneWhenChosenThroughAnotherName)
{
    const auto gain = EffectsFixture::builtPlugin ("dp_gain");
    const auto target = vst_folder().getChildFile (gain.getFileName());
    ASSERT_TRUE (gain.copyFileTo (target));

    juce::TemporaryFile linkFolder;
    linkFolder.getFile().createDirectory();
    const auto link = linkFolder.getFile().getChildFile (gain.getFileName());
    ASSERT_TRUE (target.createSymbolicLink (link, true));

    EXPECT_TRUE (import_plugin_file (link, vst_folder()));
    EXPECT_TRUE (target.hasIdenticalContentTo (gain));
    EXPECT_FALSE (target.isSymbolicLink());
}

TEST_F (KnownPlugins, ImportRefusesAFifoWithoutBlocking)
{
    juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    const auto fifo = folder.getFile().getChildFile ("pipe.so");
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (import_plugin_file (fifo, vst_folder()));
    EXPECT_FALSE (vst_folder().getChildFile ("pipe.so").exists());
}
#endif

TEST_F (KnownPlugins, CrashMarkerLivesInTheUsersOwnFolder)
{
    EXPECT_EQ (scan_crash_marker().getFileName(), "scan_err.txt");
    EXPECT_EQ (scan_crash_marker().getParentDirectory().getFileName(), "tarvoPanel");
    EXPECT_FALSE (scan_crash_marker().isAChildOf (fixture.programFolder.folder()));
}

TEST_F (KnownPlugins, FilesInTheCrashMarkerAreBlacklistedAndNeverLoaded)
{
    // The crash plug-in ends this process if it is loaded: the scan below proves it is not.
    const auto crash = fixture.installPlugin ("dp_crash");
    fixture.installPlugin ("dp_gain");
    scan_crash_marker().getParentDirectory().createDirectory();
    scan_crash_marker().replaceWithText (crash.getFullPathName() + "\n");

    juce::KnownPluginList list;
    scan (list);
    EXPECT_EQ (identifiers (list), recorded ("dp_gain"));
    EXPECT_EQ (lines (list.getBlacklistedFiles()), crash.getFullPathName());

    // The marker keeps it, so a list read back without its blacklist never loads it either.
    EXPECT_TRUE (scan_crash_marker().loadFileAsString().contains (crash.getFullPathName()));
    juce::KnownPluginList fresh;
    scan (fresh);
    EXPECT_EQ (lines (fresh.getBlacklistedFiles()), crash.getFullPathName());
}

//==============================================================================
namespace
{
    // A scan in a process of its own (tests/programs/plugin_scan_child) on this program
    // folder. True when it finished: it says so as it ends (a process killed by a signal
    // reports no exit code of its own).
    bool scanInChild (const juce::File& programFolder)
    {
#if JUCE_WINDOWS
        const juce::String program ("plugin_scan_child.exe");
#else
        const juce::String program ("plugin_scan_child");
#endif
        const auto child = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile (program);
        juce::ChildProcess process;
        if (! process.start (juce::StringArray (child.getFullPathName(), programFolder.getFullPathName())))
            return false;
        const auto output = process.readAllProcessOutput();   // until the child's end
        process.waitForProcessToFinish (120000);
        return output.contains ("scan finished") && process.getExitCode() == 0;
    }
}

TEST_F (KnownPlugins, CrashingPluginEndsOneScanAndIsBlacklistedByTheNext)
{
    const auto crash = fixture.installPlugin ("dp_crash");
    fixture.installPlugin ("dp_gain");
    // The stored list cannot be written (as in a read-only program folder): only the
    // marker, in the user's folder, remembers the crash.
    saved_plugin_list_file().createDirectory();

    // The first scan dies inside the plug-in, with the plug-in's path in the marker.
    EXPECT_FALSE (scanInChild (fixture.programFolder.folder()));
    EXPECT_TRUE (scan_crash_marker().loadFileAsString().contains (crash.getFullPathName()));

    // Every later scan completes: the marker blacklists the plug-in each time.
    for (int run = 0; run < 2; ++run)
        EXPECT_TRUE (scanInChild (fixture.programFolder.folder())) << "scan " << run + 2;

    // Where the list can be written, it records the blacklisting too.
    saved_plugin_list_file().deleteRecursively();
    ASSERT_TRUE (scanInChild (fixture.programFolder.folder()));
    auto xml = juce::parseXML (saved_plugin_list_file());
    ASSERT_NE (xml, nullptr);
    auto* blacklisted = xml->getChildByName ("BLACKLISTED");
    ASSERT_NE (blacklisted, nullptr);
    EXPECT_EQ (blacklisted->getStringAttribute ("id"), crash.getFullPathName());
    EXPECT_NE (xml->getChildByAttribute ("file", recorded ("dp_gain")), nullptr);
}
