#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <functional>

// The effect graph: VST 2 plug-ins and the internal audio input and output nodes, with the
// position of each node in the editor, stored as a ".filtergraph" document. Exactly one
// exists; the graph page owns and plays it, the graph editor shows and edits it, the
// plug-in windows belong to its nodes.
//
// Node properties: "x", "y" (double: the centre of the node's box as a fraction of the
// editor's size) and "uiLastX", "uiLastY" (int: the screen corner of its last plug-in
// window). Channel midiChannel (4096) is a node's MIDI input or output.
class FilterGraph : public juce::FileBasedDocument
{
public:
    using NodeID = juce::AudioProcessorGraph::NodeID;
    using Node = juce::AudioProcessorGraph::Node;
    using Connection = juce::AudioProcessorGraph::Connection;

    static constexpr int midiChannel = juce::AudioProcessorGraph::midiChannelIndex;

    // Builds the default graph: audio input at (0.4, 0.1), audio output at (0.4, 0.9),
    // no connection, no file, not changed. The manager holds the VST format, then the
    // internal format.
    explicit FilterGraph (juce::AudioPluginFormatManager& formatManager);
    ~FilterGraph() override;

    juce::AudioProcessorGraph& getGraph() noexcept { return graph; }
    juce::AudioPluginFormatManager& getFormatManager() noexcept { return formatManager; }

    int getNumNodes() const noexcept { return graph.getNumNodes(); }
    Node::Ptr nodeAtIndex (int index) const noexcept { return graph.getNode (index); }
    Node::Ptr nodeForUid (NodeID uid) const { return graph.getNodeForId (uid); }

    // Creates the plug-in (from the vst folder) and adds it at (x, y), unclamped. A
    // plug-in that cannot be made shows "Couldn't create filter" and changes nothing;
    // no description does nothing.
    void insertPlugin (const juce::PluginDescription* description, double x, double y);

    // Closes the node's plug-in windows, then removes it with its connections.
    void deleteNode (NodeID);

    void storeNodePosition (NodeID, double x, double y);   // clamped to 0..1, no change message
    juce::Point<double> readNodePosition (NodeID) const;   // (0, 0) for a missing node

    std::vector<Connection> getConnections() const { return graph.getConnections(); }
    bool canConnect (NodeID source, int sourceChannel, NodeID destination, int destinationChannel) const;
    // Adds the connection when the graph allows it; the graph rebuilds asynchronously.
    bool connectPins (NodeID source, int sourceChannel, NodeID destination, int destinationChannel);
    void disconnectPins (NodeID source, int sourceChannel, NodeID destination, int destinationChannel);
    // Removes every connection of the node; true when there was one (no change message).
    bool disconnectNode (NodeID);

    // Closes all plug-in windows and goes back to the default graph (a change).
    void resetToDefaultGraph();
    // Empties the graph (deleting its processors) and marks the document changed.
    void clearGraph();

    std::unique_ptr<juce::XmlElement> graphToXml() const;
    // Replaces the graph by the document's. Nodes whose plug-in cannot be made are left out
    // (counted by wasPartlyLoaded); connections the graph refuses are dropped.
    void graphFromXml (const juce::XmlElement&);
    bool wasPartlyLoaded() const noexcept { return partlyLoaded; }

    // Documents load through FileBasedDocument's loadFrom. One whose plug-ins did not all
    // load keeps its graph but loses its file (and counts as changed), so the next save
    // asks for a name instead of silently writing the document without the missing nodes.

    // Where "recentFilterGraphFiles" lives: the application's user settings. Unset (or
    // giving null), nothing is recorded and no recent file is known.
    static std::function<juce::PropertiesFile*()> userSettings;

    // FileBasedDocument
    juce::String getDocumentTitle() override;
    juce::Result loadDocument (const juce::File&) override;
    juce::Result saveDocument (const juce::File&) override;
    juce::File getLastDocumentOpened() override;
    void setLastDocumentOpened (const juce::File&) override;

private:
    Node::Ptr addNodeFromDocument (const juce::XmlElement& filter, juce::int64 documentUid);
    void addDefaultNodes();
    NodeID nextFreeNodeId() const;
    Node::Ptr addProcessor (std::unique_ptr<juce::AudioPluginInstance>, NodeID,
                            juce::AudioProcessorGraph::UpdateKind);

    juce::AudioPluginFormatManager& formatManager;
    juce::AudioProcessorGraph graph;
    juce::uint32 lastNodeUid = 0;   // the highest id ever given, as the graph itself counts
    bool partlyLoaded = false;
    bool partLoadAwaitsFileReset = false;   // set by loadDocument, taken when the load completes

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterGraph)
};
