// The graph editor driven by the mouse on screen: boxes, pins, connectors, the box menu,
// double clicks, and the effect-loading messages.
#include <gtest/gtest.h>
#include "support/effects_test_support.h"
#include "effects/GraphEditorPanel.h"
#include "effects/InternalPluginFormat.h"
#include "effects/PluginWindow.h"
#include "core/process_globals.h"
#include "core/my_message.h"

namespace
{
    using NodeID = FilterGraph::NodeID;
    const juce::String audioIn = juce::String::fromUTF8 ("音频输入");
    const juce::String audioOut = juce::String::fromUTF8 ("音频输出");

    // The editor on screen, 800 x 600, over an opaque page.
    class EditorTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            graph = std::make_unique<FilterGraph> (fixture.formats);
            editor = std::make_unique<GraphEditorPanel> (*graph);
            page.setOpaque (true);
            page.setBounds (100, 100, 800, 600);
            page.addAndMakeVisible (*editor);
            editor->setBounds (page.getLocalBounds());
            page.addToDesktop (0);
            page.setVisible (true);
            ASSERT_TRUE (run_until ([this]
                                    { return page.isShowing(); }));
            // The program must have the focus: its menus close when it has not.
            page.toFront (true);
            ASSERT_TRUE (run_until ([]
                                    { return juce::Process::isForegroundProcess(); }));
        }

        void TearDown() override
        {
            PluginWindow::closeAllPluginWindows();
            editor.reset();
            page.removeFromDesktop();
            graph.reset();
        }

        FilterComponent* box (const juce::String& name) const
        {
            for (auto* child : editor->getChildren())
                if (auto* b = dynamic_cast<FilterComponent*> (child); b != nullptr && b->getName() == name)
                    return b;
            return nullptr;
        }

        PinComponent* pin (FilterComponent* b, int channel, bool isInput) const
        {
            for (auto* child : b->getChildren())
                if (auto* p = dynamic_cast<PinComponent*> (child); p != nullptr && p->channel == channel && p->isInput == isInput)
                    return p;
            return nullptr;
        }

        // A pin's centre in editor coordinates.
        juce::Point<int> at (PinComponent* p) const
        {
            return editor->getLocalPoint (p, p->getLocalBounds().getCentre());
        }

        FilterComponent* insert (const juce::String& plugin, double x, double y)
        {
            auto description = fixture.describe (plugin);
            graph->insertPlugin (&description, x, y);
            settle();
            return box (graph->nodeAtIndex (graph->getNumNodes() - 1)->getProcessor()->getName());
        }

        // The graph's change messages reach the editor.
        void settle()
        {
            auto done = std::make_shared<bool> (false);
            juce::MessageManager::callAsync ([done]
                                             { *done = true; });
            run_until ([done]
                       { return *done; });
        }

        // A point on a connector's curve (t from 0 at the source to 1 at the destination).
        static juce::Point<int> onCurve (ConnectorComponent* connector, float t)
        {
            float x1, y1, x2, y2;
            connector->endPoints (x1, y1, x2, y2);
            const juce::Point<float> p0 (x1, y1), p1 (x1, y1 + (y2 - y1) * 0.33f), p2 (x2, y1 + (y2 - y1) * 0.66f), p3 (x2, y2);
            const auto u = 1.0f - t;
            return (p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t)).roundToInt();
        }

        bool connected (FilterComponent* from, int fromChannel, FilterComponent* to, int toChannel) const
        {
            return graph->getGraph().isConnected ({ { from->nodeId, fromChannel }, { to->nodeId, toChannel } });
        }

        EffectsFixture fixture;
        std::unique_ptr<FilterGraph> graph;
        std::unique_ptr<GraphEditorPanel> editor;
        juce::Component page;
        PeerMouse mouse;
    };
}

TEST_F (EditorTest, BoxesSizeByPinsAndNameAndSitAtTheirPositions)
{
    auto* in = box (audioIn);
    auto* out = box (audioOut);
    ASSERT_NE (in, nullptr);
    ASSERT_NE (out, nullptr);
    EXPECT_EQ (in->getBounds().getCentre(), juce::Point<int> (320, 60));
    EXPECT_EQ (out->getBounds().getCentre(), juce::Point<int> (320, 540));
    EXPECT_EQ (in->getBounds().getHeight(), 60);
    EXPECT_EQ (in->getWidth(), 100);
    EXPECT_NE (pin (in, 1, false), nullptr);
    EXPECT_EQ (pin (in, 0, true), nullptr);

    // A name wider than 300 pixels: 16 + 300 wide, 100 high.
    auto* wide = insert ("dp_widename", 0.5, 0.5);
    ASSERT_NE (wide, nullptr);
    EXPECT_GT (juce::Font (13.0f, juce::Font::bold).getStringWidthFloat (wide->getName()), 300.0f);
    EXPECT_EQ (wide->getWidth(), 316);
    EXPECT_EQ (wide->getHeight(), 100);

    // Two inputs, MIDI and two outputs: input count 3, (3 + 1) x 20 = 80, so 100 wide; the
    // MIDI input pin third of three.
    auto* midi = insert ("dp_midi", 0.2, 0.5);
    ASSERT_NE (midi, nullptr);
    EXPECT_EQ (midi->numInputs, 3);
    EXPECT_EQ (midi->getWidth(), 100);
    auto* midiIn = pin (midi, FilterGraph::midiChannel, true);
    ASSERT_NE (midiIn, nullptr);
    EXPECT_EQ (midiIn->getX(), juce::roundToInt (3.0 / 4.0 * midi->getWidth()) - 8);
    EXPECT_EQ (midiIn->getY(), 0);
    EXPECT_EQ (midiIn->getTooltip(), "MIDI Input");
    EXPECT_EQ (pin (midi, FilterGraph::midiChannel, false)->getY(), midi->getHeight() - 16);
    EXPECT_EQ (pin (midi, 0, true)->getX(), juce::roundToInt (1.0 / 4.0 * midi->getWidth()) - 8);
    EXPECT_TRUE (pin (midi, 1, false)->getTooltip().isNotEmpty());

    // A node whose document position is absurd sits far away, not at an overflowed place.
    graph->storeNodePosition (midi->nodeId, 1.0, 1.0);
    auto node = graph->nodeForUid (midi->nodeId);
    node->properties.set ("x", 1e300);
    editor->rebuildGraphComponents();
    EXPECT_EQ (midi->getBounds().getCentreX(), 1000000);
}

TEST_F (EditorTest, DraggingFromPinToPinConnectsAndSnaps)
{
    auto* gain = insert ("dp_gain", 0.4, 0.5);
    auto* in = box (audioIn);
    ASSERT_NE (gain, nullptr);
    auto* source = pin (in, 0, false);
    auto* target = pin (gain, 0, true);

    // While the end is near a pin that accepts it, it snaps to the pin's centre.
    mouse.press (*editor, at (source));
    mouse.dragTo (*editor, at (target) + juce::Point<int> (3, 2));
    auto* connector = editor->getDraggingConnector();
    ASSERT_NE (connector, nullptr);
    float x1, y1, x2, y2;
    connector->endPoints (x1, y1, x2, y2);
    EXPECT_EQ (juce::Point<float> (x2, y2), at (target).toFloat());
    EXPECT_EQ (connector->getTooltip(), target->getTooltip());
    mouse.release (*editor, at (target) + juce::Point<int> (3, 2));
    EXPECT_EQ (editor->getDraggingConnector(), nullptr);
    EXPECT_TRUE (connected (in, 0, gain, 0));

    // From an input pin backwards to an output pin.
    auto* out = box (audioOut);
    mouse.drag (*editor, at (pin (out, 1, true)), at (pin (gain, 1, false)));
    EXPECT_TRUE (connected (gain, 1, out, 1));
    settle();
    EXPECT_NE (editor->connectorFor ({ { gain->nodeId, 1 }, { out->nodeId, 1 } }), nullptr);
    EXPECT_TRUE (graph->hasChangedSinceSaved());
}

TEST_F (EditorTest, AnAudioToMidiConnectionIsRefused)
{
    auto* gain = insert ("dp_gain", 0.3, 0.4);
    auto* midi = insert ("dp_midi", 0.7, 0.7);
    auto* from = pin (gain, 0, false);
    auto* midiIn = pin (midi, FilterGraph::midiChannel, true);
    ASSERT_NE (midiIn, nullptr);

    mouse.press (*editor, at (from));
    mouse.dragTo (*editor, at (midiIn) + juce::Point<int> (2, 2));
    float x1, y1, x2, y2;
    editor->getDraggingConnector()->endPoints (x1, y1, x2, y2);
    EXPECT_EQ (juce::Point<float> (x2, y2), (at (midiIn) + juce::Point<int> (2, 2)).toFloat());   // no snap
    EXPECT_TRUE (editor->getDraggingConnector()->getTooltip().isEmpty());
    mouse.release (*editor, at (midiIn) + juce::Point<int> (2, 2));

    EXPECT_TRUE (graph->getConnections().empty());
    settle();
    for (auto* child : editor->getChildren())
        EXPECT_EQ (dynamic_cast<ConnectorComponent*> (child), nullptr);
}

TEST_F (EditorTest, DraggingAConnectorEndReroutesOrRemovesIt)
{
    auto* in = box (audioIn);
    auto* out = box (audioOut);
    auto* gain = insert ("dp_gain", 0.7, 0.5);
    ASSERT_TRUE (graph->connectPins (in->nodeId, 0, out->nodeId, 0));
    settle();
    auto* connector = editor->connectorFor ({ { in->nodeId, 0 }, { out->nodeId, 0 } });
    ASSERT_NE (connector, nullptr);

    // Grab the curve near its destination end, re-route it to the gain's input.
    const auto nearEnd = onCurve (connector, 0.85f);
    ASSERT_TRUE (connector->hitTest (nearEnd.x - connector->getX(), nearEnd.y - connector->getY()));
    mouse.press (*editor, nearEnd);
    mouse.dragTo (*editor, at (pin (gain, 0, true)));
    EXPECT_FALSE (connected (in, 0, out, 0));
    mouse.release (*editor, at (pin (gain, 0, true)));
    EXPECT_TRUE (connected (in, 0, gain, 0));
    EXPECT_EQ (graph->getConnections().size(), 1u);

    // And away into empty space: the connection is gone.
    settle();
    connector = editor->connectorFor ({ { in->nodeId, 0 }, { gain->nodeId, 0 } });
    ASSERT_NE (connector, nullptr);
    const auto nearStart = onCurve (connector, 0.15f);
    ASSERT_TRUE (connector->hitTest (nearStart.x - connector->getX(), nearStart.y - connector->getY()));
    mouse.press (*editor, nearStart);
    mouse.dragTo (*editor, { 780, 300 });
    mouse.release (*editor, { 780, 300 });
    EXPECT_TRUE (graph->getConnections().empty());
}

TEST_F (EditorTest, LeftDragMovesABoxRightDragAndSingleClicksDoNot)
{
    auto* gain = insert ("dp_gain", 0.5, 0.5);
    graph->setChangedFlag (false);
    const auto start = gain->getBounds().getCentre();
    const juce::Point<int> grip (start.x, start.y);

    mouse.click (*editor, grip);
    EXPECT_FALSE (graph->hasChangedSinceSaved());
    EXPECT_EQ (gain->getBounds().getCentre(), start);

    mouse.press (*editor, grip);
    mouse.dragTo (*editor, grip + juce::Point<int> (100, 60));
    EXPECT_EQ (gain->getBounds().getCentre(), start + juce::Point<int> (100, 60));
    EXPECT_FALSE (graph->hasChangedSinceSaved());   // marked on release
    mouse.release (*editor, grip + juce::Point<int> (100, 60));
    EXPECT_TRUE (graph->hasChangedSinceSaved());
    const auto position = graph->readNodePosition (gain->nodeId);
    EXPECT_NEAR (position.x, (start.x + 100) / 800.0, 0.002);
    EXPECT_NEAR (position.y, (start.y + 60) / 600.0, 0.002);

    // A drag beyond the editor stores a clamped position.
    mouse.drag (*editor, gain->getBounds().getCentre(), { 1500, -300 });
    EXPECT_EQ (graph->readNodePosition (gain->nodeId), juce::Point<double> (1.0, 0.0));
}

TEST_F (EditorTest, TheBoxMenuDeletesDisconnectsAndOpensWindows)
{
    auto* in = box (audioIn);
    auto* gain = insert ("dp_gain", 0.5, 0.5);
    const auto gainId = gain->nodeId;
    ASSERT_TRUE (graph->connectPins (in->nodeId, 0, gainId, 0));
    const auto centre = gain->getBounds().getCentre();

    const juce::StringArray expected { juce::String::fromUTF8 ("删除"), juce::String::fromUTF8 ("断开所有连接"), "-",
                                       juce::String::fromUTF8 ("显示参数界面"), juce::String::fromUTF8 ("显示预设"),
                                       juce::String::fromUTF8 ("显示所有参数") };

    EXPECT_EQ (right_click_menu (mouse, *editor, centre, juce::String::fromUTF8 ("显示预设")), expected);
    ASSERT_EQ (openPluginWindows.size(), 1);
    EXPECT_EQ (openPluginWindows[0]->getKind(), kindPrograms);

    EXPECT_EQ (right_click_menu (mouse, *editor, centre, juce::String::fromUTF8 ("显示所有参数")), expected);
    ASSERT_EQ (openPluginWindows.size(), 2);
    EXPECT_EQ (openPluginWindows[1]->getKind(), kindParameters);

    // Dismissed with no choice: like "显示参数界面", the plug-in's own editor.
    right_click_menu (mouse, *editor, centre, {});
    ASSERT_EQ (openPluginWindows.size(), 3);
    EXPECT_EQ (openPluginWindows[2]->getKind(), kindEditor);

    right_click_menu (mouse, *editor, centre, juce::String::fromUTF8 ("断开所有连接"));
    EXPECT_TRUE (graph->getConnections().empty());
    EXPECT_NE (graph->nodeForUid (gainId), nullptr);

    right_click_menu (mouse, *editor, centre, juce::String::fromUTF8 ("删除"));
    EXPECT_EQ (graph->nodeForUid (gainId), nullptr);
    EXPECT_TRUE (openPluginWindows.isEmpty());   // its windows went with it
    settle();
    EXPECT_EQ (box ("DP Gain"), nullptr);

    // A node without an editor of its own gets the generic one.
    auto* plain = insert ("dp_plain", 0.5, 0.5);
    right_click_menu (mouse, *editor, plain->getBounds().getCentre(), juce::String::fromUTF8 ("显示参数界面"));
    ASSERT_EQ (openPluginWindows.size(), 1);
    EXPECT_EQ (openPluginWindows[0]->getKind(), kindGeneric);
}

TEST_F (EditorTest, DoubleClickOpensTheEditorWindowOnce)
{
    auto* gain = insert ("dp_gain", 0.5, 0.5);
    mouse.doubleClick (*editor, gain->getBounds().getCentre());
    ASSERT_EQ (openPluginWindows.size(), 1);
    EXPECT_EQ (openPluginWindows[0]->getKind(), kindEditor);
    EXPECT_EQ (openPluginWindows[0]->getName(), "DP Gain");

    mouse.doubleClick (*editor, gain->getBounds().getCentre());
    EXPECT_EQ (openPluginWindows.size(), 1);   // the same window, brought to the front
}

TEST_F (EditorTest, ConnectorsAndPinsAreColouredByWhatTheyCarry)
{
    auto* midi = insert ("dp_midi", 0.5, 0.5);
    InternalPluginFormat internal;
    graph->insertPlugin (internal.descriptionOfType (InternalPluginFormat::midiInputFilter), 0.5, 0.1);
    settle();
    auto* midiInput = box ("Midi Input");
    ASSERT_NE (midiInput, nullptr);
    mouse.drag (*editor, at (pin (midiInput, FilterGraph::midiChannel, false)), at (pin (midi, FilterGraph::midiChannel, true)));
    ASSERT_EQ (graph->getConnections().size(), 1u);
    settle();

    auto snapshot = page.createComponentSnapshot (page.getLocalBounds());
    auto* connector = editor->connectorFor (graph->getConnections()[0]);
    ASSERT_NE (connector, nullptr);
    // The arrow head sits at the middle of the curve.
    float x1, y1, x2, y2;
    connector->endPoints (x1, y1, x2, y2);
    const auto middle = snapshot.getPixelAt (juce::roundToInt ((x1 + x2) / 2), juce::roundToInt ((y1 + y2) / 2));
    EXPECT_GT (middle.getRed(), 200);
    EXPECT_LT (middle.getGreen(), 60);

    auto* audioPin = pin (midi, 0, true);
    const auto pinCentre = at (audioPin);
    const auto green = snapshot.getPixelAt (pinCentre.x, pinCentre.y);
    EXPECT_GT (green.getGreen(), 100);
    EXPECT_LT (green.getRed(), 60);
}

TEST_F (EditorTest, LoadMessagesLoadTheLastOrTheDefaultEffect)
{
    struct LabelTarget : juce::MessageListener
    {
        void handleMessage (const juce::Message& m) override
        {
            if (auto* mm = dynamic_cast<const my_message*> (&m))
                labels.add (mm->command + ":" + mm->argument);
        }
        juce::StringArray labels;
    } target;
    effect_label_target = &target;

    auto effectFolder = fixture.programFolder.folder().getChildFile ("effect");
    auto defaultDoc = effectFolder.getChildFile ("default.filtergraph");
    auto last = effectFolder.getChildFile (juce::String::fromUTF8 ("人声/明亮.filtergraph"));
    last.getParentDirectory().createDirectory();
    InternalPluginFormat internal;
    auto oneNode = [&] (int type, int uid)
    {
        return "<FILTERGRAPH>" + filterElement (juce::String (uid), *internal.descriptionOfType (type)) + "</FILTERGRAPH>";
    };
    defaultDoc.replaceWithText (oneNode (1, 11));
    last.replaceWithText (oneNode (0, 22));

    auto post = [&] (const char* command, const juce::String& argument)
    {
        editor->postMessage (new my_message (command, argument));
        settle();
    };

    // No last effect: the candidate is effect\\.filtergraph, missing; the default loads.
    post ("load default", defaultDoc.getFullPathName());
    EXPECT_NE (graph->nodeForUid (NodeID (11)), nullptr);
    EXPECT_EQ (graph->getFile(), defaultDoc);

    fixture.programFolder.writeSettings (juce::String::fromUTF8 ("[effect]\r\nlastdir=人声\r\nlasteffect=明亮\r\n"));
    post ("load default", defaultDoc.getFullPathName());
    EXPECT_NE (graph->nodeForUid (NodeID (22)), nullptr);
    EXPECT_EQ (graph->getFile(), last);

    // A last effect that is no document falls back to the default.
    last.replaceWithText ("not a document");
    post ("load default", defaultDoc.getFullPathName());
    EXPECT_NE (graph->nodeForUid (NodeID (11)), nullptr);

    // Neither exists: nothing changes.
    defaultDoc.deleteFile();
    post ("load default", defaultDoc.getFullPathName());
    EXPECT_NE (graph->nodeForUid (NodeID (11)), nullptr);

    last.replaceWithText (oneNode (0, 33));
    post ("load new effect", juce::String::fromUTF8 ("人声/明亮.filtergraph"));
    EXPECT_NE (graph->nodeForUid (NodeID (33)), nullptr);
    last.replaceWithText ("broken");
    post ("load new effect", juce::String::fromUTF8 ("人声/明亮.filtergraph"));
    post ("load new effect", "missing.filtergraph");
    post ("unload", {});
    EXPECT_NE (graph->nodeForUid (NodeID (33)), nullptr);

    effect_label_target = nullptr;
    settle();
    EXPECT_EQ (target.labels.joinIntoString ("|"),
               juce::String::fromUTF8 ("set effect label:默认音效|set effect label:明亮|set effect label:默认音效|"
                                       "set effect label:人声/明亮.filtergraph|set effect label:"));
}
