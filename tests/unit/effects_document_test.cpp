// Effect documents (.filtergraph): writing, reading back with our test plug-ins, and
// every kind of damaged document.
#include <gtest/gtest.h>
#include "support/effects_test_support.h"
#include "effects/effect_document_rules.h"
#include "effects/InternalPluginFormat.h"
#include "effects/PluginCreation.h"
#include "platform/paths.h"

namespace
{
    using NodeID = FilterGraph::NodeID;

    const juce::String audioIn = juce::String::fromUTF8 ("音频输入");
    const juce::String audioOut = juce::String::fromUTF8 ("音频输出");

    FilterGraph::Node::Ptr nodeNamed (const FilterGraph& graph, const juce::String& name)
    {
        for (int i = 0; i < graph.getNumNodes(); ++i)
            if (graph.nodeAtIndex (i)->getProcessor()->getName() == name)
                return graph.nodeAtIndex (i);
        return nullptr;
    }

    juce::AudioProcessorParameter* parameter (FilterGraph::Node::Ptr node, int index)
    {
        return node->getProcessor()->getParameters()[index];
    }

    // The gain's state counter: how often a saved state came back through setChunk.
    int loadsOf (FilterGraph::Node::Ptr node)
    {
        return juce::roundToInt (parameter (node, 1)->getValue() * 1000.0f);
    }

    juce::Result loadText (FilterGraph& graph, const juce::File& file, const juce::String& text)
    {
        file.replaceWithText (text);
        return graph.loadFrom (file, false);
    }

    // A graph with the gain between the stereo input and output.
    FilterGraph::Node::Ptr addGainChain (FilterGraph& graph, const juce::PluginDescription& gain)
    {
        graph.insertPlugin (&gain, 0.5, 0.5);
        auto gainNode = nodeNamed (graph, "DP Gain");
        auto in = nodeNamed (graph, audioIn), out = nodeNamed (graph, audioOut);
        for (int c = 0; c < 2; ++c)
        {
            EXPECT_TRUE (graph.connectPins (in->nodeID, c, gainNode->nodeID, c));
            EXPECT_TRUE (graph.connectPins (gainNode->nodeID, c, out->nodeID, c));
        }
        return gainNode;
    }

    // One block of constant input through the graph; the first output sample.
    float playThrough (FilterGraph& graph, float input)
    {
        auto& g = graph.getGraph();
        g.setPlayConfigDetails (2, 2, 48000.0, 256);
        g.prepareToPlay (48000.0, 256);
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), input, 256);
        g.processBlock (buffer, midi);
        return buffer.getSample (1, 100);
    }
}

TEST (EffectDocument, NewGraphIsTheTwoInternalNodesAndSavesAsTwoFilters)
{
    EffectsFixture fixture;
    FilterGraph graph (fixture.formats);

    ASSERT_EQ (graph.getNumNodes(), 2);
    EXPECT_EQ (graph.nodeAtIndex (0)->getProcessor()->getName(), audioIn);
    EXPECT_EQ (graph.nodeAtIndex (1)->getProcessor()->getName(), audioOut);
    EXPECT_EQ (graph.readNodePosition (graph.nodeAtIndex (0)->nodeID), juce::Point<double> ((double) 0.4f, (double) 0.1f));
    EXPECT_EQ (graph.readNodePosition (graph.nodeAtIndex (1)->nodeID), juce::Point<double> ((double) 0.4f, (double) 0.9f));
    EXPECT_TRUE (graph.getConnections().empty());
    EXPECT_FALSE (graph.hasChangedSinceSaved());
    EXPECT_EQ (graph.getDocumentTitle(), "Unnamed");

    auto xml = graph.graphToXml();
    EXPECT_EQ (xml->getNumChildElements(), 2);
    for (auto* filter : xml->getChildIterator())
    {
        EXPECT_EQ (filter->getTagName(), "FILTER");
        EXPECT_EQ (filter->getStringAttribute ("uiLastX", "unset"), "");
        EXPECT_EQ (filter->getStringAttribute ("uiLastY", "unset"), "");
        auto* plugin = filter->getChildByName ("PLUGIN");
        ASSERT_NE (plugin, nullptr);
        EXPECT_EQ (plugin->getStringAttribute ("format"), "Internal");
        EXPECT_EQ (plugin->getStringAttribute ("category"), "I/O devices");
        EXPECT_EQ (plugin->getStringAttribute ("file"), "");
    }

    // Read back, the empty window positions become 0.
    auto file = fixture.programFolder.folder().getChildFile ("effect/new.filtergraph");
    ASSERT_TRUE (graph.saveAs (file, false, false, false) == juce::FileBasedDocument::savedOk);
    FilterGraph reread (fixture.formats);
    ASSERT_TRUE (reread.loadFrom (file, false).wasOk());
    ASSERT_EQ (reread.getNumNodes(), 2);
    EXPECT_EQ ((int) reread.nodeAtIndex (0)->properties["uiLastX"], 0);
    EXPECT_TRUE (reread.nodeAtIndex (0)->properties["uiLastY"].isInt());
}

TEST (EffectDocument, RoundTripKeepsOrderNamesStateAndConnectionsAndPlays)
{
    EffectsFixture fixture;
    auto gain = fixture.describe ("dp_gain");
    ASSERT_EQ (gain.descriptiveName, "DP Gain");

    FilterGraph graph (fixture.formats);
    auto gainNode = addGainChain (graph, gain);
    ASSERT_NE (gainNode, nullptr);
    parameter (gainNode, 0)->setValueNotifyingHost (0.2f);   // x 0.4
    gainNode->properties.set ("uiLastX", 123);
    gainNode->properties.set ("uiLastY", 45);
    EXPECT_NEAR (playThrough (graph, 1.0f), 0.4f, 1e-5f);

    auto file = fixture.programFolder.folder().getChildFile (juce::String::fromUTF8 ("effect/人声/混响.filtergraph"));
    file.getParentDirectory().createDirectory();
    ASSERT_EQ (graph.saveAs (file, false, false, false), juce::FileBasedDocument::savedOk);

    // The text: UTF-8 without DTD, FILTERs then CONNECTIONs, attributes in their order.
    auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.contains ("DOCTYPE"));
    auto xml = juce::XmlDocument (text).getDocumentElement();
    ASSERT_NE (xml, nullptr);
    // (JUCE writes characters beyond ASCII as character references.)
    juce::StringArray pluginNames;
    for (auto* filter : xml->getChildWithTagNameIterator ("FILTER"))
        pluginNames.add (filter->getChildByName ("PLUGIN")->getStringAttribute ("name"));
    EXPECT_EQ (pluginNames.joinIntoString ("|"), audioIn + "|" + audioOut + "|dp_gain");
    juce::StringArray tags;
    for (auto* e : xml->getChildIterator())
        tags.add (e->getTagName());
    EXPECT_EQ (tags.joinIntoString (","), "FILTER,FILTER,FILTER,CONNECTION,CONNECTION,CONNECTION,CONNECTION");
    for (auto* filter : xml->getChildWithTagNameIterator ("FILTER"))
    {
        juce::StringArray names;
        for (int i = 0; i < filter->getNumAttributes(); ++i)
            names.add (filter->getAttributeName (i));
        EXPECT_EQ (names.joinIntoString (","), "uid,x,y,uiLastX,uiLastY");
        ASSERT_EQ (filter->getNumChildElements(), 2);
        EXPECT_EQ (filter->getChildElement (0)->getTagName(), "PLUGIN");
        EXPECT_EQ (filter->getChildElement (1)->getTagName(), "STATE");
        EXPECT_TRUE (filter->getChildElement (1)->getAllSubText().containsChar ('.'));
    }
    auto* gainFilter = xml->getChildByAttribute ("uid", juce::String (gainNode->nodeID.uid));
    ASSERT_NE (gainFilter, nullptr);
    EXPECT_EQ (gainFilter->getStringAttribute ("uiLastX"), "123");
    EXPECT_EQ (gainFilter->getStringAttribute ("x"), "0.5");
    auto* plugin = gainFilter->getChildByName ("PLUGIN");
    EXPECT_EQ (plugin->getStringAttribute ("format"), "VST");
    EXPECT_EQ (juce::File (plugin->getStringAttribute ("file")), fixture.programFolder.folder().getChildFile ("vst/" + EffectsFixture::pluginFileName ("dp_gain")));
    juce::StringArray connectionAttributes;
    auto* connection = xml->getChildByName ("CONNECTION");
    for (int i = 0; i < connection->getNumAttributes(); ++i)
        connectionAttributes.add (connection->getAttributeName (i));
    EXPECT_EQ (connectionAttributes.joinIntoString (","), "srcFilter,srcChannel,dstFilter,dstChannel");

    // Read back: same ids, positions, connections; the state came through setChunk.
    FilterGraph reread (fixture.formats);
    ASSERT_TRUE (reread.loadFrom (file, false).wasOk());
    EXPECT_EQ (reread.getFile(), file);
    EXPECT_FALSE (reread.hasChangedSinceSaved());
    EXPECT_EQ (reread.getDocumentTitle(), juce::String::fromUTF8 ("混响"));
    ASSERT_EQ (reread.getNumNodes(), 3);
    auto again = reread.nodeForUid (gainNode->nodeID);
    ASSERT_NE (again, nullptr);
    EXPECT_EQ (again->getProcessor()->getName(), "DP Gain");
    EXPECT_EQ (reread.readNodePosition (again->nodeID), juce::Point<double> (0.5, 0.5));
    EXPECT_EQ ((int) again->properties["uiLastX"], 123);
    EXPECT_EQ ((int) again->properties["uiLastY"], 45);
    EXPECT_EQ (reread.getConnections(), graph.getConnections());
    EXPECT_NEAR (parameter (again, 0)->getValue(), 0.2f, 1e-6f);
    EXPECT_EQ (loadsOf (again), 1);
    EXPECT_NEAR (playThrough (reread, 1.0f), 0.4f, 1e-5f);

    // A second generation counts on: each load hands over exactly the bytes saved.
    ASSERT_EQ (reread.save (false, false), juce::FileBasedDocument::savedOk);
    FilterGraph third (fixture.formats);
    ASSERT_TRUE (third.loadFrom (file, false).wasOk());
    EXPECT_EQ (loadsOf (third.nodeForUid (gainNode->nodeID)), 2);
}

TEST (EffectDocument, FilesThatAreNoDocumentLeaveTheGraphAlone)
{
    EffectsFixture fixture;
    FilterGraph graph (fixture.formats);
    auto gain = fixture.describe ("dp_gain");
    graph.insertPlugin (&gain, 0.5, 0.5);
    auto file = fixture.programFolder.folder().getChildFile ("effect/bad.filtergraph");

    for (auto* text : { "", "not xml at all", "<FILTERGRAPH><FILTER", "<OTHER/>", "<?xml version=\"1.0\"?>" })
    {
        auto result = loadText (graph, file, text);
        EXPECT_TRUE (result.failed()) << text;
        EXPECT_EQ (result.getErrorMessage(), "Not a valid filter graph file") << text;
        EXPECT_EQ (graph.getNumNodes(), 3) << text;
        EXPECT_EQ (graph.getFile(), juce::File()) << text;
    }

    // Bytes that are no UTF-8 text, and processing instructions, comments or a DTD past the
    // declaration, never reach the XML parser, which can run on forever over them (the two
    // files are ones that did, found by fuzzing).
    std::vector<juce::MemoryBlock> damaged { juce::MemoryBlock ("<FILTERGRAPH>\xd0\xcf\xcf</FILTERGRAPH>", 31),
                                             juce::MemoryBlock ("<FILTERGRAPH>\0</FILTERGRAPH>", 28),
                                             juce::MemoryBlock ("\xff\xfe<\0F\0", 6),
                                             juce::MemoryBlock ("<FILTERGRAPH><FILTER <?xml?>/></FILTERGRAPH>", 44),
                                             juce::MemoryBlock ("<?xml version=\"1.0\"?><!-- x --><FILTERGRAPH/>", 45),
                                             juce::MemoryBlock ("<?xml version=\"1.0\"", 19) };
    for (auto* name : { "runaway_parse.filtergraph", "runaway_parse_2.filtergraph" })
    {
        damaged.emplace_back();
        ASSERT_TRUE (juce::File (DESKPANEL_TEST_DATA_DIR "/effects").getChildFile (name).loadFileAsData (damaged.back()));
    }
    for (auto& bytes : damaged)
    {
        file.replaceWithData (bytes.getData(), bytes.getSize());
        EXPECT_EQ (graph.loadFrom (file, false).getErrorMessage(), "Not a valid filter graph file");
        EXPECT_EQ (graph.getNumNodes(), 3);
    }

    auto missing = graph.loadFrom (fixture.programFolder.folder().getChildFile ("effect/none.filtergraph"), false);
    EXPECT_TRUE (missing.failed());
    EXPECT_EQ (graph.getNumNodes(), 3);

    // A byte-order mark is fine; the root's case does not matter.
    EXPECT_TRUE (loadText (graph, file, juce::String::fromUTF8 ("\xef\xbb\xbf<FILTERGRAPH/>")).wasOk());
    EXPECT_TRUE (loadText (graph, file, "<filtergraph/>").wasOk());
    EXPECT_EQ (graph.getNumNodes(), 0);
}

TEST (EffectDocument, ExternalEntitiesAreNeverRead)
{
    EffectsFixture fixture;
    InternalPluginFormat internal;
    auto secret = fixture.programFolder.folder().getChildFile ("secret.txt");
    secret.replaceWithText ("7");
    FilterGraph graph (fixture.formats);
    auto file = fixture.programFolder.folder().getChildFile ("effect/entity.filtergraph");

    // Were the entity read, the node would take the file's text as its uid.
    loadText (graph, file, "<?xml version=\"1.0\"?><!DOCTYPE FILTERGRAPH [<!ENTITY s SYSTEM \"" + secret.getFullPathName() + "\">]><FILTERGRAPH>" + filterElement ("&s;", *internal.descriptionOfType (0)) + "</FILTERGRAPH>");
    EXPECT_EQ (graph.nodeForUid (NodeID (7)), nullptr);
}

TEST (EffectDocument, PluginsAreLoadedFromOurVstFolderWhateverTheDocumentNames)
{
    EffectsFixture fixture;
    auto gain = fixture.describe ("dp_gain");
    auto vst = fixture.programFolder.folder().getChildFile ("vst").getFullPathName();
    const auto fileName = EffectsFixture::pluginFileName ("dp_gain");

    // The identifier's last component, cut at either separator, in our folder.
    struct Case
    {
        juce::String identifier, expected;
    };
    for (auto& c : { Case { "./vst/Echo.dll", vst + "/Echo.dll" },
                     Case { "D:\\Other\\Chorus.dll", vst + "/Chorus.dll" },
                     Case { "/usr/lib/vst/x.so", vst + "/x.so" },
                     Case { "C:Chorus.dll", vst + "/Chorus.dll" },
                     Case { "", vst + "/" },
                     Case { "../..", vst + "/" },
                     Case { "vst/.", vst + "/" } })
        EXPECT_EQ (identifierInVstFolder (c.identifier), c.expected) << c.identifier;

    // A document written elsewhere, naming another folder, loads our copy.
    auto elsewhere = gain;
    elsewhere.fileOrIdentifier = "D:\\Other\\" + fileName;
    FilterGraph graph (fixture.formats);
    auto file = fixture.programFolder.folder().getChildFile ("effect/moved.filtergraph");
    ASSERT_TRUE (loadText (graph, file, "<FILTERGRAPH>" + filterElement ("7", elsewhere) + "</FILTERGRAPH>").wasOk());
    ASSERT_NE (graph.nodeForUid (NodeID (7)), nullptr);
    EXPECT_EQ (graph.nodeForUid (NodeID (7))->getProcessor()->getName(), "DP Gain");

    // Failures: what the user is told.
    juce::String error;
    auto chorus = gain;
    chorus.fileOrIdentifier = "D:\\Other\\Chorus.dll";
    EXPECT_EQ (createPluginInstance (fixture.formats, chorus, 48000, 256, error), nullptr);
    EXPECT_EQ (error, "This plug-in file no longer exists");

    for (auto* broken : { "dp_garbage", "dp_noentry" })
    {
        fixture.installPlugin (broken);
        auto description = gain;
        description.fileOrIdentifier = "./vst/" + EffectsFixture::pluginFileName (broken);
        error = {};
        EXPECT_EQ (createPluginInstance (fixture.formats, description, 48000, 256, error), nullptr) << broken;
        EXPECT_EQ (error, "This plug-in failed to load correctly") << broken;
    }

    // The internal nodes come from the second format whatever their identifier says.
    InternalPluginFormat internal;
    auto output = *internal.descriptionOfType (InternalPluginFormat::audioOutputFilter);
    output.fileOrIdentifier = "/somewhere/else";
    auto instance = createPluginInstance (fixture.formats, output, 48000, 256, error);
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), audioOut);
    EXPECT_EQ (internal.descriptionOfType (3), nullptr);
}

TEST (EffectDocument, InsertingAPluginThatFailsTellsTheUserAndChangesNothing)
{
    EffectsFixture fixture;
    FilterGraph graph (fixture.formats);
    auto gain = fixture.describe ("dp_gain");
    gain.fileOrIdentifier = "./vst/missing.so";

    auto alert = run_and_dismiss_alert ([&]
                                        { graph.insertPlugin (&gain, 0.3, 0.3); });
    ASSERT_TRUE (alert.has_value());
    EXPECT_EQ (alert->title, "Couldn't create filter");
    EXPECT_EQ (alert->message, "This plug-in file no longer exists");
    EXPECT_EQ (graph.getNumNodes(), 2);
    EXPECT_FALSE (graph.hasChangedSinceSaved());

    graph.insertPlugin (nullptr, 0.3, 0.3);   // no description: nothing at all
    EXPECT_EQ (graph.getNumNodes(), 2);
}

TEST (EffectDocument, DamagedStateCountsLeaveTheDefaultState)
{
    // The decoder alone: plain counts the payload can hold, nothing else.
    juce::MemoryBlock four ("abcd", 4);
    const auto encoded = four.toBase64Encoding();
    ASSERT_TRUE (effect_document::decodeState (encoded).has_value());
    EXPECT_EQ (*effect_document::decodeState (encoded), four);
    EXPECT_TRUE (effect_document::decodeState ("0.").has_value());
    for (auto* bad : { "-1.AAA", "+4.AAAAAA", " 4.AAAAAA", "4 .AAAAAA", "99999999999.AAAA", "2000000000.",
                       "5.AAAAAA", "4.AAAAA", "4", ".AAAA", "", "0x4.AAAAAA", "18446744073709551617.A" })
        EXPECT_FALSE (effect_document::decodeState (bad).has_value()) << bad;

    // In a document: the node loads, with its default state.
    EffectsFixture fixture;
    auto gain = fixture.describe ("dp_gain");
    FilterGraph graph (fixture.formats);
    auto file = fixture.programFolder.folder().getChildFile ("effect/state.filtergraph");
    for (auto* bad : { "-1.AAA", "2000000000.", "99999999999999999999.AAAA", "20.AAAA", "garbage" })
    {
        ASSERT_TRUE (loadText (graph, file, "<FILTERGRAPH>" + filterElement ("1", gain, {}, bad) + "</FILTERGRAPH>").wasOk()) << bad;
        ASSERT_EQ (graph.getNumNodes(), 1) << bad;
        EXPECT_EQ (loadsOf (graph.nodeAtIndex (0)), 0) << bad;
        EXPECT_NEAR (parameter (graph.nodeAtIndex (0), 0)->getValue(), 0.5f, 1e-6f) << bad;
    }
}

TEST (EffectDocument, DocumentUidsAreCheckedAndConnectionsFollowTheirNodes)
{
    EffectsFixture fixture;
    auto gain = fixture.describe ("dp_gain");
    FilterGraph graph (fixture.formats);
    auto file = fixture.programFolder.folder().getChildFile ("effect/uids.filtergraph");

    // Each bad uid with a connection from it to the node with uid 5.
    for (auto* bad : { "5", "0", "-3", "4294967295", "2147483648", "99999999999", "", "abc" })
    {
        juce::String doc = "<FILTERGRAPH>" + filterElement ("5", gain) + filterElement (bad, gain) + "<CONNECTION srcFilter=\"" + juce::String (bad) + "\" srcChannel=\"0\" dstFilter=\"5\" dstChannel=\"0\"/>"
                                                                                                                                                       "</FILTERGRAPH>";
        ASSERT_TRUE (loadText (graph, file, doc).wasOk()) << bad;
        ASSERT_EQ (graph.getNumNodes(), 2) << bad;
        auto first = graph.nodeForUid (NodeID (5));
        ASSERT_NE (first, nullptr) << bad;
        auto second = graph.nodeAtIndex (graph.nodeAtIndex (0) == first ? 1 : 0);
        EXPECT_GE (second->nodeID.uid, 1u) << bad;
        EXPECT_LE (second->nodeID.uid, 0x7fffffffu) << bad;

        // The connection: translated when its uid named a node of the document (a
        // duplicate names the first), dropped when it names nothing.
        const bool namesANode = juce::String (bad) != "0" && juce::String (bad) != "" && juce::String (bad) != "abc";
        const bool duplicate = juce::String (bad) == "5";
        auto connections = graph.getConnections();
        if (namesANode && ! duplicate)
        {
            ASSERT_EQ (connections.size(), 1u) << bad;
            EXPECT_EQ (connections[0].source.nodeID, second->nodeID) << bad;
            EXPECT_EQ (connections[0].destination.nodeID, first->nodeID) << bad;
        }
        else
        {
            EXPECT_TRUE (connections.empty()) << bad;   // 5 -> 5 joins a node to itself
        }

        // Later inserts still get ids of their own.
        graph.insertPlugin (&gain, 0.1, 0.1);
        ASSERT_EQ (graph.getNumNodes(), 3) << bad;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE (graph.nodeAtIndex (i)->nodeID.uid, 1u) << bad;
            EXPECT_LE (graph.nodeAtIndex (i)->nodeID.uid, 0x7fffffffu) << bad;
        }
    }

    // The highest id a document may hold: the next insert still gets a usable id.
    ASSERT_TRUE (loadText (graph, file, "<FILTERGRAPH>" + filterElement ("2147483647", gain) + "</FILTERGRAPH>").wasOk());
    graph.insertPlugin (&gain, 0.1, 0.1);
    ASSERT_EQ (graph.getNumNodes(), 2);
    EXPECT_EQ (graph.nodeAtIndex (0)->nodeID.uid, 1u);
    EXPECT_EQ (graph.nodeAtIndex (1)->nodeID.uid, 0x7fffffffu);
}

TEST (EffectDocument, PositionsFromDocumentsAreFiniteAndSaturate)
{
    EffectsFixture fixture;
    InternalPluginFormat internal;
    FilterGraph graph (fixture.formats);
    auto file = fixture.programFolder.folder().getChildFile ("effect/positions.filtergraph");

    struct Case
    {
        const char* x;
        double expectedX;
        const char* uiLastX;
        int expectedLastX;
    };
    for (auto& c : { Case { "nan", 0.0, "1e300", 1 },
                     Case { "inf", 0.0, "99999999999", std::numeric_limits<int>::max() },
                     Case { "-inf", 0.0, "-99999999999", std::numeric_limits<int>::min() },
                     Case { "1e999", 0.0, "", 0 },
                     Case { "1e300", 1e300, "nan", 0 },
                     Case { "1e4444444444", 0.0, "", 0 },   // an exponent JUCE's own reader overflows on
                     Case { " +0.5", 0.5, "", 0 },
                     Case { "0.25", 0.25, " 17px", 17 } })
    {
        const juce::String attributes = juce::String ("x=\"") + c.x + "\" y=\"" + c.x + "\" uiLastX=\"" + c.uiLastX + "\"";
        ASSERT_TRUE (loadText (graph, file, "<FILTERGRAPH>" + filterElement ("1", *internal.descriptionOfType (0), attributes) + "</FILTERGRAPH>").wasOk()) << c.x;
        auto node = graph.nodeAtIndex (0);
        EXPECT_DOUBLE_EQ (graph.readNodePosition (node->nodeID).x, c.expectedX) << c.x;   // (decimal reading may differ in the last bit)
        EXPECT_EQ ((int) node->properties["uiLastX"], c.expectedLastX) << c.uiLastX;
        EXPECT_EQ ((int) node->properties["uiLastY"], 0);
    }

    EXPECT_EQ (effect_document::saturatingInt (1e300), std::numeric_limits<int>::max());
    EXPECT_EQ (effect_document::saturatingInt (-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ (effect_document::saturatingInt (std::nan ("")), 0);
    EXPECT_EQ (effect_document::saturatingInt (41.9), 41);

    // Stored positions are clamped; inserted ones are not.
    auto id = graph.nodeAtIndex (0)->nodeID;
    graph.storeNodePosition (id, 1.7, -0.2);
    EXPECT_EQ (graph.readNodePosition (id), juce::Point<double> (1.0, 0.0));
    graph.storeNodePosition (id, std::nan (""), 0.5);
    EXPECT_EQ (graph.readNodePosition (id), juce::Point<double> (0.0, 0.5));
    graph.insertPlugin (internal.descriptionOfType (1), 1.5, -0.5);
    EXPECT_EQ (graph.readNodePosition (graph.nodeAtIndex (1)->nodeID), juce::Point<double> (1.5, -0.5));
    EXPECT_EQ (graph.readNodePosition (NodeID (999)), juce::Point<double>());
}

TEST (EffectDocument, APartlyLoadedDocumentLosesItsFileSoSavingAsksForAName)
{
    EffectsFixture fixture;
    auto gain = fixture.describe ("dp_gain");
    auto missing = gain;
    missing.fileOrIdentifier = "./vst/gone.so";
    FilterGraph graph (fixture.formats);
    auto complete = fixture.programFolder.folder().getChildFile ("effect/complete.filtergraph");
    auto partial = fixture.programFolder.folder().getChildFile ("effect/partial.filtergraph");

    ASSERT_TRUE (loadText (graph, complete, "<FILTERGRAPH>" + filterElement ("1", gain) + "</FILTERGRAPH>").wasOk());
    EXPECT_EQ (graph.getFile(), complete);
    EXPECT_FALSE (graph.hasChangedSinceSaved());

    const juce::String partialText = "<FILTERGRAPH>" + filterElement ("1", gain) + filterElement ("2", missing) + "<CONNECTION srcFilter=\"1\" srcChannel=\"0\" dstFilter=\"2\" dstChannel=\"0\"/></FILTERGRAPH>";
    ASSERT_TRUE (loadText (graph, partial, partialText).wasOk());
    EXPECT_EQ (graph.getNumNodes(), 1);
    EXPECT_TRUE (graph.wasPartlyLoaded());
    EXPECT_EQ (graph.getFile(), juce::File());
    EXPECT_TRUE (graph.hasChangedSinceSaved());
    EXPECT_EQ (graph.getDocumentTitle(), "Unnamed");
    EXPECT_EQ (partial.loadFileAsString(), partialText);   // the file keeps the missing node

    // Saving elsewhere afterwards keeps that file.
    auto other = fixture.programFolder.folder().getChildFile ("effect/other.filtergraph");
    ASSERT_EQ (graph.saveAs (other, false, false, false), juce::FileBasedDocument::savedOk);
    EXPECT_EQ (graph.getFile(), other);
}

TEST (EffectDocument, ConnectionsTheGraphRefusesAreNotMade)
{
    EffectsFixture fixture;
    auto gain = fixture.describe ("dp_gain");
    auto midi = fixture.describe ("dp_midi");
    InternalPluginFormat internal;
    FilterGraph graph (fixture.formats);
    graph.insertPlugin (&gain, 0.5, 0.3);
    graph.insertPlugin (&midi, 0.5, 0.6);
    graph.insertPlugin (internal.descriptionOfType (InternalPluginFormat::midiInputFilter), 0.1, 0.1);
    auto gainId = nodeNamed (graph, "DP Gain")->nodeID;
    auto midiId = nodeNamed (graph, "DP Midi")->nodeID;
    auto midiInId = nodeNamed (graph, "Midi Input")->nodeID;
    ASSERT_TRUE (nodeNamed (graph, "DP Midi")->getProcessor()->acceptsMidi());
    ASSERT_TRUE (nodeNamed (graph, "DP Midi")->getProcessor()->producesMidi());
    graph.setChangedFlag (false);

    const int m = FilterGraph::midiChannel;
    EXPECT_FALSE (graph.connectPins (gainId, 0, midiId, m));     // audio to MIDI
    EXPECT_FALSE (graph.connectPins (midiInId, m, gainId, 0));   // MIDI to audio
    EXPECT_FALSE (graph.connectPins (gainId, 0, gainId, 1));     // a node to itself
    EXPECT_FALSE (graph.connectPins (gainId, 5, midiId, 0));     // no such channel
    EXPECT_FALSE (graph.connectPins (gainId, 0, NodeID (999), 0));
    EXPECT_FALSE (graph.hasChangedSinceSaved());

    EXPECT_TRUE (graph.connectPins (midiInId, m, midiId, m));
    EXPECT_TRUE (graph.connectPins (gainId, 0, midiId, 0));
    EXPECT_FALSE (graph.connectPins (gainId, 0, midiId, 0));   // already there
    EXPECT_EQ (graph.getConnections().size(), 2u);
    EXPECT_TRUE (graph.hasChangedSinceSaved());

    graph.setChangedFlag (false);
    graph.disconnectPins (gainId, 1, midiId, 1);   // not there: no change
    EXPECT_FALSE (graph.hasChangedSinceSaved());
    graph.disconnectPins (gainId, 0, midiId, 0);
    EXPECT_TRUE (graph.hasChangedSinceSaved());
    EXPECT_EQ (graph.getConnections().size(), 1u);

    graph.deleteNode (midiId);
    EXPECT_EQ (graph.getNumNodes(), 4);
    EXPECT_TRUE (graph.getConnections().empty());
}

TEST (EffectDocument, RecentFilesKeepTenWithTheLastOpenedFirst)
{
    EffectsFixture fixture;
    juce::PropertiesFile::Options options;
    options.applicationName = "recent-test";
    options.folderName = fixture.programFolder.folder().getFullPathName();
    options.filenameSuffix = "settings";
    juce::PropertiesFile settings (fixture.programFolder.folder().getChildFile ("recent.settings"), options);
    FilterGraph::userSettings = [&settings]
    { return &settings; };

    FilterGraph graph (fixture.formats);
    EXPECT_EQ (graph.getLastDocumentOpened(), juce::File());

    juce::Array<juce::File> files;
    for (int i = 0; i < 12; ++i)
    {
        files.add (fixture.programFolder.folder().getChildFile ("effect/" + juce::String (i) + ".filtergraph"));
        files.getLast().replaceWithText ("<FILTERGRAPH/>");
        ASSERT_TRUE (graph.loadFrom (files.getLast(), false).wasOk());
    }
    graph.setLastDocumentOpened (files[5]);
    auto paths = juce::StringArray::fromLines (settings.getValue ("recentFilterGraphFiles"));
    EXPECT_EQ (paths.size(), 10);
    EXPECT_EQ (paths[0], files[5].getFullPathName());
    paths.removeString (files[5].getFullPathName());
    EXPECT_EQ (paths.size(), 9);   // once only
    EXPECT_EQ (paths[0], files[11].getFullPathName());
    EXPECT_EQ (graph.getLastDocumentOpened(), files[5]);

    FilterGraph::userSettings = nullptr;
}

TEST (EffectDocument, TitleIsUnnamedWhenTheFileIsGone)
{
    EffectsFixture fixture;
    FilterGraph graph (fixture.formats);
    auto file = fixture.programFolder.folder().getChildFile ("effect/gone.filtergraph");
    ASSERT_EQ (graph.saveAs (file, false, false, false), juce::FileBasedDocument::savedOk);
    EXPECT_EQ (graph.getDocumentTitle(), "gone");
    file.deleteFile();
    EXPECT_EQ (graph.getDocumentTitle(), "Unnamed");

    // A file that cannot be written: the document says so.
    auto blocked = fixture.programFolder.folder().getChildFile ("effect/no-such-folder/x.filtergraph");
    EXPECT_EQ (graph.saveDocument (blocked).getErrorMessage(), "Couldn't write to the file");
}

TEST (EffectDocument, ResetGoesBackToTheDefaultGraph)
{
    EffectsFixture fixture;
    auto gain = fixture.describe ("dp_gain");
    FilterGraph graph (fixture.formats);
    addGainChain (graph, gain);
    graph.setChangedFlag (false);
    graph.resetToDefaultGraph();
    ASSERT_EQ (graph.getNumNodes(), 2);
    EXPECT_EQ (graph.nodeAtIndex (0)->getProcessor()->getName(), audioIn);
    EXPECT_TRUE (graph.getConnections().empty());
    EXPECT_TRUE (graph.hasChangedSinceSaved());
}

TEST (EffectDocument, ShippedDefaultEffectsPlayThroughTheShippedGain)
{
    // The program folder as the build lays it out (the test programs live in <build>/tests).
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getSiblingFile ("program");
    platform::set_program_folder_for_testing (program);
    struct Restore
    {
        ~Restore() { platform::set_program_folder_for_testing ({}); }
    } restore;

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VSTPluginFormat());
    formats.addFormat (new InternalPluginFormat());

    for (auto* document : { "effect/default.filtergraph", "effect/Default/Gain.filtergraph" })
    {
        FilterGraph graph (formats);
        ASSERT_TRUE (graph.loadFrom (program.getChildFile (document), false).wasOk()) << document;
        ASSERT_EQ (graph.getNumNodes(), 3) << document;
        EXPECT_FALSE (graph.wasPartlyLoaded()) << document;
        EXPECT_NE (nodeNamed (graph, "DP Gain"), nullptr) << document;
        EXPECT_EQ (graph.getConnections().size(), 4u) << document;
        // The gain at its default setting passes the input on unchanged.
        EXPECT_FLOAT_EQ (playThrough (graph, 0.25f), 0.25f) << document;
    }
}
