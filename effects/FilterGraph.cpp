#include "effects/FilterGraph.h"
#include "effects/InternalPluginFormat.h"
#include "effects/PluginCreation.h"
#include "effects/PluginWindow.h"
#include "effects/effect_document_rules.h"
#include <map>
#include <utility>

std::function<juce::PropertiesFile*()> FilterGraph::userSettings;

namespace
{
    constexpr int maxRecentFiles = 10;
    const juce::Identifier xProperty ("x"), yProperty ("y"), uiLastXProperty ("uiLastX"), uiLastYProperty ("uiLastY");

    // The panel's device has two inputs and two outputs. The graph starts with that
    // layout, so its input and output nodes have their pins (and documents their
    // connections) before any audio device runs; the player sets the device's layout.
    constexpr int defaultChannels = 2;

    juce::String uidText (FilterGraph::NodeID uid)
    {
        return juce::String ((juce::uint64) uid.uid);
    }
}

FilterGraph::FilterGraph (juce::AudioPluginFormatManager& fm)
    : FileBasedDocument (".filtergraph", "*.filtergraph", "Load a filter graph", "Save a filter graph"),
      formatManager (fm)
{
    graph.setPlayConfigDetails (defaultChannels, defaultChannels, graph.getSampleRate(), graph.getBlockSize());
    addDefaultNodes();
    setChangedFlag (false);
}

FilterGraph::~FilterGraph()
{
    graph.clear();
}

void FilterGraph::addDefaultNodes()
{
    InternalPluginFormat internalFormat;
    insertPlugin (internalFormat.descriptionOfType (InternalPluginFormat::audioInputFilter), (double) 0.4f, (double) 0.1f);
    insertPlugin (internalFormat.descriptionOfType (InternalPluginFormat::audioOutputFilter), (double) 0.4f, (double) 0.9f);
}

FilterGraph::NodeID FilterGraph::nextFreeNodeId() const
{
    // As the graph counts (one above the highest id ever used), while that stays an id a
    // document can hold; past it, the lowest unused one.
    const auto next = (juce::int64) lastNodeUid + 1;
    if (effect_document::isDocumentNodeId (next) && graph.getNodeForId (NodeID ((juce::uint32) next)) == nullptr)
        return NodeID ((juce::uint32) next);

    juce::uint32 candidate = 1;
    while (graph.getNodeForId (NodeID (candidate)) != nullptr)
        ++candidate;
    return NodeID (candidate);
}

FilterGraph::Node::Ptr FilterGraph::addProcessor (std::unique_ptr<juce::AudioPluginInstance> processor, NodeID uid,
                                                  juce::AudioProcessorGraph::UpdateKind updateKind)
{
    auto node = graph.addNode (std::move (processor), uid, updateKind);
    if (node != nullptr)
        lastNodeUid = juce::jmax (lastNodeUid, node->nodeID.uid);
    return node;
}

void FilterGraph::insertPlugin (const juce::PluginDescription* description, double x, double y)
{
    if (description == nullptr)
        return;

    juce::String errorMessage;
    Node::Ptr node;

    if (auto instance = createPluginInstance (formatManager, *description, graph.getSampleRate(), graph.getBlockSize(), errorMessage))
        node = addProcessor (std::move (instance), nextFreeNodeId(), juce::AudioProcessorGraph::UpdateKind::sync);

    if (node == nullptr)
    {
        juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon,
                                           TRANS ("Couldn't create filter"), errorMessage);
        return;
    }

    node->properties.set (xProperty, x);
    node->properties.set (yProperty, y);
    changed();
}

void FilterGraph::deleteNode (NodeID uid)
{
    PluginWindow::closeWindowsOfNode (uid);

    if (graph.removeNode (uid) != nullptr)
        changed();
}

void FilterGraph::storeNodePosition (NodeID uid, double x, double y)
{
    if (auto* node = graph.getNodeForId (uid))
    {
        // NaN compares false both ways: it becomes 0 rather than passing through.
        auto clamp = [] (double v)
        { return v > 1.0 ? 1.0 : (v >= 0.0 ? v : 0.0); };
        node->properties.set (xProperty, clamp (x));
        node->properties.set (yProperty, clamp (y));
    }
}

juce::Point<double> FilterGraph::readNodePosition (NodeID uid) const
{
    juce::Point<double> position;
    if (auto* node = graph.getNodeForId (uid))
        position = { (double) node->properties.getWithDefault (xProperty, 0.0),
                     (double) node->properties.getWithDefault (yProperty, 0.0) };
    return position;
}

bool FilterGraph::canConnect (NodeID source, int sourceChannel, NodeID destination, int destinationChannel) const
{
    return graph.canConnect ({ { source, sourceChannel }, { destination, destinationChannel } });
}

bool FilterGraph::connectPins (NodeID source, int sourceChannel, NodeID destination, int destinationChannel)
{
    const Connection connection { { source, sourceChannel }, { destination, destinationChannel } };

    if (! graph.canConnect (connection) || ! graph.addConnection (connection, juce::AudioProcessorGraph::UpdateKind::async))
        return false;

    changed();
    return true;
}

void FilterGraph::disconnectPins (NodeID source, int sourceChannel, NodeID destination, int destinationChannel)
{
    const Connection connection { { source, sourceChannel }, { destination, destinationChannel } };

    if (graph.removeConnection (connection))
        changed();
}

bool FilterGraph::disconnectNode (NodeID uid)
{
    return graph.disconnectNode (uid);
}

void FilterGraph::resetToDefaultGraph()
{
    PluginWindow::closeAllPluginWindows();
    graph.clear();
    addDefaultNodes();
    changed();
}

void FilterGraph::clearGraph()
{
    graph.clear();
    changed();
}

//==============================================================================
std::unique_ptr<juce::XmlElement> FilterGraph::graphToXml() const
{
    auto xml = std::make_unique<juce::XmlElement> ("FILTERGRAPH");

    for (auto* node : graph.getNodes())
    {
        auto* plugin = dynamic_cast<juce::AudioPluginInstance*> (node->getProcessor());
        if (plugin == nullptr)
            continue;

        auto* filter = xml->createNewChildElement ("FILTER");
        filter->setAttribute ("uid", uidText (node->nodeID));
        filter->setAttribute ("x", node->properties[xProperty].toString());
        filter->setAttribute ("y", node->properties[yProperty].toString());
        filter->setAttribute ("uiLastX", node->properties[uiLastXProperty].toString());
        filter->setAttribute ("uiLastY", node->properties[uiLastYProperty].toString());

        juce::PluginDescription description;
        plugin->fillInPluginDescription (description);
        filter->addChildElement (description.createXml().release());

        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        filter->createNewChildElement ("STATE")->addTextElement (state.toBase64Encoding());
    }

    for (auto& connection : graph.getConnections())
    {
        auto* e = xml->createNewChildElement ("CONNECTION");
        e->setAttribute ("srcFilter", uidText (connection.source.nodeID));
        e->setAttribute ("srcChannel", connection.source.channelIndex);
        e->setAttribute ("dstFilter", uidText (connection.destination.nodeID));
        e->setAttribute ("dstChannel", connection.destination.channelIndex);
    }

    return xml;
}

FilterGraph::Node::Ptr FilterGraph::addNodeFromDocument (const juce::XmlElement& filter, juce::int64 documentUid)
{
    juce::PluginDescription description;
    for (auto* child : filter.getChildIterator())
        if (description.loadFromXml (*child))
            break;

    juce::String errorMessage;
    auto instance = createPluginInstance (formatManager, description, graph.getSampleRate(), graph.getBlockSize(), errorMessage);
    if (instance == nullptr)
        return nullptr;

    // A document's id is kept only when it is one a document can hold and still free;
    // otherwise (a duplicate, 0, negative, too large) the graph chooses.
    const auto uid = effect_document::isDocumentNodeId (documentUid) && graph.getNodeForId (NodeID ((juce::uint32) documentUid)) == nullptr
                         ? NodeID ((juce::uint32) documentUid)
                         : nextFreeNodeId();

    auto node = addProcessor (std::move (instance), uid, juce::AudioProcessorGraph::UpdateKind::async);
    if (node == nullptr)
        return nullptr;

    if (auto* state = filter.getChildByName ("STATE"))
        if (auto bytes = effect_document::decodeState (state->getAllSubText().trim()))
            node->getProcessor()->setStateInformation (bytes->getData(), (int) bytes->getSize());

    node->properties.set (xProperty, effect_document::readFraction (filter.getStringAttribute ("x")));
    node->properties.set (yProperty, effect_document::readFraction (filter.getStringAttribute ("y")));
    node->properties.set (uiLastXProperty, effect_document::readInteger (filter.getStringAttribute ("uiLastX")));
    node->properties.set (uiLastYProperty, effect_document::readInteger (filter.getStringAttribute ("uiLastY")));
    return node;
}

void FilterGraph::graphFromXml (const juce::XmlElement& xml)
{
    PluginWindow::closeAllPluginWindows();
    graph.clear();
    changed();
    partlyLoaded = false;

    // Document uid -> the id its node got; connections name nodes by document uid.
    std::map<juce::int64, NodeID> nodeIds;

    for (auto* filter : xml.getChildWithTagNameIterator ("FILTER"))
    {
        const auto documentUid = effect_document::readInteger64 (filter->getStringAttribute ("uid"));

        if (auto node = addNodeFromDocument (*filter, documentUid))
        {
            if (documentUid != 0)                              // 0 is "no node": nothing can name it
                nodeIds.emplace (documentUid, node->nodeID);   // a duplicate uid keeps the first node
        }
        else
            partlyLoaded = true;

        changed();
    }

    auto nodeNamed = [&nodeIds] (const juce::String& text)
    {
        const auto found = nodeIds.find (effect_document::readInteger64 (text));
        return found != nodeIds.end() ? found->second : NodeID();
    };

    for (auto* e : xml.getChildWithTagNameIterator ("CONNECTION"))
        connectPins (nodeNamed (e->getStringAttribute ("srcFilter")),
                     effect_document::readInteger (e->getStringAttribute ("srcChannel")),
                     nodeNamed (e->getStringAttribute ("dstFilter")),
                     effect_document::readInteger (e->getStringAttribute ("dstChannel")));

    graph.removeIllegalConnections (juce::AudioProcessorGraph::UpdateKind::async);
}

//==============================================================================
juce::String FilterGraph::getDocumentTitle()
{
    if (! getFile().exists())
        return "Unnamed";

    return getFile().getFileNameWithoutExtension();
}

juce::Result FilterGraph::loadDocument (const juce::File& file)
{
    // Parsed from text: a document can make the parser read no other file.
    juce::MemoryBlock bytes;
    const auto text = file.loadFileAsData (bytes) ? effect_document::documentText (bytes) : std::nullopt;
    auto xml = text.has_value() ? juce::XmlDocument (*text).getDocumentElement() : nullptr;

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase ("FILTERGRAPH"))
        return juce::Result::fail ("Not a valid filter graph file");

    graphFromXml (*xml);
    partLoadAwaitsFileReset = partlyLoaded;
    return juce::Result::ok();
}

juce::Result FilterGraph::saveDocument (const juce::File& file)
{
    partLoadAwaitsFileReset = false;
    juce::XmlElement::TextFormat format;
    format.dtd = {};
    format.customEncoding = "UTF-8";

    if (! graphToXml()->writeTo (file, format))
        return juce::Result::fail ("Couldn't write to the file");

    return juce::Result::ok();
}

juce::File FilterGraph::getLastDocumentOpened()
{
    auto* settings = userSettings != nullptr ? userSettings() : nullptr;
    if (settings == nullptr)
        return {};

    juce::RecentlyOpenedFilesList recentFiles;
    recentFiles.setMaxNumberOfItems (maxRecentFiles);
    recentFiles.restoreFromString (settings->getValue ("recentFilterGraphFiles"));
    return recentFiles.getFile (0);
}

void FilterGraph::setLastDocumentOpened (const juce::File& file)
{
    // A successful load ends here, after the document took the file: a partly loaded one
    // gives it up again.
    if (std::exchange (partLoadAwaitsFileReset, false))
        setFile ({});

    auto* settings = userSettings != nullptr ? userSettings() : nullptr;
    if (settings == nullptr)
        return;

    juce::RecentlyOpenedFilesList recentFiles;
    recentFiles.setMaxNumberOfItems (maxRecentFiles);
    recentFiles.restoreFromString (settings->getValue ("recentFilterGraphFiles"));
    recentFiles.addFile (file);
    settings->setValue ("recentFilterGraphFiles", recentFiles.toString());
}
