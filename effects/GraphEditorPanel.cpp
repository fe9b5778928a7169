#include "effects/GraphEditorPanel.h"
#include "effects/PluginWindow.h"
#include "effects/effect_document_rules.h"
#include "core/process_globals.h"
#include "core/app_state.h"
#include "core/my_message.h"
#include "platform/paths.h"
#include <cmath>

namespace
{
    const juce::Colour pinColour (0xff008000), midiColour (0xffff0000);
    const juce::Colour boxFill = juce::Colour (0xffd3d3d3).withAlpha (0.5f);
    const juce::Colour boxFrame = juce::Colour (0xff808080).withAlpha (0.5f);

    bool isMidi (int channel) { return channel == FilterGraph::midiChannel; }

    void postEffectLabel (const juce::String& text)
    {
        if (effect_label_target != nullptr)
            effect_label_target->postMessage (new my_message (my_message_commands::setEffectLabel, text));
    }
}

//==============================================================================
GraphEditorPanel::GraphEditorPanel (FilterGraph& g)
    : graph (g)
{
    setOpaque (false);
    graph.addChangeListener (this);
}

GraphEditorPanel::~GraphEditorPanel()
{
    // Whoever posts to the editor through the process-wide pointer finds it gone.
    if (graph_editor_instance == this)
        graph_editor_instance = nullptr;

    graph.removeChangeListener (this);
    draggingConnector.reset();
    deleteAllChildren();
}

void GraphEditorPanel::resized()
{
    rebuildGraphComponents();
}

void GraphEditorPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    rebuildGraphComponents();
}

void GraphEditorPanel::itemDropped (const SourceDetails& details)
{
    if (pluginForDrop != nullptr)
        placeNewPlugin (pluginForDrop (details.description.toString()), details.localPosition.x, details.localPosition.y);
    repaint();
}

void GraphEditorPanel::placeNewPlugin (const juce::PluginDescription* description, int x, int y)
{
    graph.insertPlugin (description, x / (double) getWidth(), y / (double) getHeight());
}

FilterComponent* GraphEditorPanel::filterComponentFor (NodeID uid) const
{
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<FilterComponent*> (getChildComponent (i)))
            if (box->nodeId == uid)
                return box;
    return nullptr;
}

ConnectorComponent* GraphEditorPanel::connectorFor (const FilterGraph::Connection& connection) const
{
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* connector = dynamic_cast<ConnectorComponent*> (getChildComponent (i)))
            if (connector->matches (connection))
                return connector;
    return nullptr;
}

PinComponent* GraphEditorPanel::pinAtPoint (juce::Point<int> position) const
{
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<FilterComponent*> (getChildComponent (i)))
            if (auto* pin = dynamic_cast<PinComponent*> (box->getComponentAt (position - box->getPosition())))
                return pin;
    return nullptr;
}

void GraphEditorPanel::rebuildGraphComponents()
{
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<FilterComponent*> (getChildComponent (i)))
            box->refresh();

    for (int i = getNumChildComponents(); --i >= 0;)
    {
        auto* connector = dynamic_cast<ConnectorComponent*> (getChildComponent (i));
        if (connector == nullptr || connector == draggingConnector.get())
            continue;

        const FilterGraph::Connection connection { { connector->sourceFilterID, connector->sourceFilterChannel },
                                                   { connector->destFilterID, connector->destFilterChannel } };
        if (graph.getGraph().isConnected (connection))
            connector->refresh();
        else
            delete connector;
    }

    for (int i = graph.getNumNodes(); --i >= 0;)
    {
        auto node = graph.nodeAtIndex (i);
        if (filterComponentFor (node->nodeID) == nullptr)
        {
            auto* box = new FilterComponent (graph, node->nodeID);
            addAndMakeVisible (box);
            box->refresh();
        }
    }

    const auto connections = graph.getConnections();
    for (auto c = connections.rbegin(); c != connections.rend(); ++c)
    {
        if (connectorFor (*c) == nullptr)
        {
            auto* connector = new ConnectorComponent (graph);
            addAndMakeVisible (connector);
            connector->setInput (c->source.nodeID, c->source.channelIndex);
            connector->setOutput (c->destination.nodeID, c->destination.channelIndex);
        }
    }
}

void GraphEditorPanel::startConnectorDrag (NodeID source, int sourceChannel, NodeID destination, int destinationChannel,
                                           const juce::MouseEvent& e)
{
    auto* connector = dynamic_cast<ConnectorComponent*> (e.originalComponent);

    if (connector != draggingConnector.get())
        draggingConnector.reset (connector != nullptr ? connector : new ConnectorComponent (graph));
    else if (draggingConnector == nullptr)
        draggingConnector.reset (new ConnectorComponent (graph));

    draggingConnector->setInput (source, sourceChannel);
    draggingConnector->setOutput (destination, destinationChannel);

    addAndMakeVisible (draggingConnector.get());
    draggingConnector->toFront (false);

    moveConnectorDrag (e);
}

void GraphEditorPanel::moveConnectorDrag (const juce::MouseEvent& e)
{
    if (draggingConnector == nullptr)
        return;

    const auto e2 = e.getEventRelativeTo (this);
    draggingConnector->setTooltip ({});

    auto x = (float) e2.x, y = (float) e2.y;

    if (auto* pin = pinAtPoint ({ e2.x, e2.y }))
    {
        auto srcId = draggingConnector->sourceFilterID, dstId = draggingConnector->destFilterID;
        auto srcChannel = draggingConnector->sourceFilterChannel, dstChannel = draggingConnector->destFilterChannel;

        if (srcId == NodeID() && ! pin->isInput)
        {
            srcId = pin->nodeId;
            srcChannel = pin->channel;
        }
        else if (dstId == NodeID() && pin->isInput)
        {
            dstId = pin->nodeId;
            dstChannel = pin->channel;
        }

        if (graph.canConnect (srcId, srcChannel, dstId, dstChannel))
        {
            auto* box = pin->getParentComponent();
            x = (float) (box->getX() + pin->getX() + pin->getWidth() / 2);
            y = (float) (box->getY() + pin->getY() + pin->getHeight() / 2);
            draggingConnector->setTooltip (pin->getTooltip());
        }
    }

    if (draggingConnector->sourceFilterID == NodeID())
        draggingConnector->dragStart ({ x, y });
    else
        draggingConnector->dragEnd ({ x, y });
}

void GraphEditorPanel::finishConnectorDrag (const juce::MouseEvent& e)
{
    if (draggingConnector == nullptr)
        return;

    draggingConnector->setTooltip ({});
    const auto e2 = e.getEventRelativeTo (this);

    auto srcId = draggingConnector->sourceFilterID, dstId = draggingConnector->destFilterID;
    auto srcChannel = draggingConnector->sourceFilterChannel, dstChannel = draggingConnector->destFilterChannel;

    draggingConnector.reset();

    auto* pin = pinAtPoint ({ e2.x, e2.y });
    if (pin == nullptr)
        return;

    if (srcId == NodeID())
    {
        if (pin->isInput)
            return;
        srcId = pin->nodeId;
        srcChannel = pin->channel;
    }
    else
    {
        if (! pin->isInput)
            return;
        dstId = pin->nodeId;
        dstChannel = pin->channel;
    }

    graph.connectPins (srcId, srcChannel, dstId, dstChannel);
}

bool post_load_default_effect()
{
    if (graph_editor_instance == nullptr)
        return false;

    graph_editor_instance->postMessage (new my_message (my_message_commands::loadDefault,
                                                        platform::program_path ("\\effect\\default.filtergraph")));
    return true;
}

//==============================================================================
void GraphEditorPanel::handleMessage (const juce::Message& message)
{
    auto* m = dynamic_cast<const my_message*> (&message);
    if (m == nullptr)
        return;

    if (m->command == my_message_commands::loadNewEffect)
        loadNewEffect (m->argument);
    else if (m->command == my_message_commands::loadDefault)
        loadDefaultEffect (m->argument);
    // "unload": nothing to do.
}

bool GraphEditorPanel::loadQuietly (const juce::File& file)
{
    return graph.loadFrom (file, false).wasOk();
}

void GraphEditorPanel::loadNewEffect (const juce::String& relativePath)
{
    const juce::File file (platform::program_folder().getChildFile ("effect").getFullPathName() + "/" + relativePath);

    if (file.existsAsFile())
        postEffectLabel (loadQuietly (file) ? relativePath : juce::String());
}

void GraphEditorPanel::loadDefaultEffect (const juce::String& defaultDocumentPath)
{
    const auto lastDir = read_settings_text ("effect", "lastdir");
    const auto lastEffect = read_settings_text ("effect", "lasteffect");
    const auto candidate = platform::program_file ("\\effect\\" + lastDir + "\\" + lastEffect + ".filtergraph");

    if (candidate.existsAsFile() && loadQuietly (candidate))
    {
        postEffectLabel (lastEffect);
        return;
    }

    if (juce::File::isAbsolutePath (defaultDocumentPath) && juce::File (defaultDocumentPath).existsAsFile() && loadQuietly (juce::File (defaultDocumentPath)))
        postEffectLabel (juce::String::fromUTF8 ("默认音效"));
}

//==============================================================================
FilterComponent::FilterComponent (FilterGraph& g, FilterGraph::NodeID uid)
    : graph (g), nodeId (uid)
{
    shadow.setShadowProperties (juce::DropShadow (juce::Colours::black.withAlpha (0.5f), 3, { 0, 1 }));
    setComponentEffect (&shadow);
    setSize (150, 60);
}

FilterComponent::~FilterComponent()
{
    deleteAllChildren();
}

void FilterComponent::mouseDown (const juce::MouseEvent& e)
{
    originalPos = localPointToGlobal (juce::Point<int>());
    toFront (true);

    if (! e.mods.isRightButtonDown())
        return;

    juce::PopupMenu menu;
    menu.addItem (1, juce::String::fromUTF8 ("删除"));
    menu.addItem (2, juce::String::fromUTF8 ("断开所有连接"));
    menu.addSeparator();
    menu.addItem (3, juce::String::fromUTF8 ("显示参数界面"));
    menu.addItem (4, juce::String::fromUTF8 ("显示预设"));
    menu.addItem (5, juce::String::fromUTF8 ("显示所有参数"));

    const auto result = menu.show();

    if (result == 1)
    {
        graph.deleteNode (nodeId);
    }
    else if (result == 2)
    {
        if (graph.disconnectNode (nodeId))
            graph.changed();
    }
    else if (auto node = graph.nodeForUid (nodeId))
    {
        PluginWindowKind kind = node->getProcessor()->hasEditor() ? kindEditor : kindGeneric;
        if (result == 4)
            kind = kindPrograms;
        else if (result == 5)
            kind = kindParameters;

        if (auto* window = PluginWindow::openWindowFor (node, kind))
            window->toFront (true);
    }
}

void FilterComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;

    auto pos = originalPos + juce::Point<int> (e.getDistanceFromDragStartX(), e.getDistanceFromDragStartY());
    auto* parent = getParentComponent();
    if (parent != nullptr)
        pos = parent->getLocalPoint (nullptr, pos);

    const auto parentWidth = parent != nullptr ? parent->getWidth() : 0;
    const auto parentHeight = parent != nullptr ? parent->getHeight() : 0;
    graph.storeNodePosition (nodeId,
                             (pos.x + getWidth() / 2) / (double) parentWidth,
                             (pos.y + getHeight() / 2) / (double) parentHeight);

    if (auto* panel = findParentComponentOfClass<GraphEditorPanel>())
        panel->rebuildGraphComponents();
}

void FilterComponent::mouseUp (const juce::MouseEvent& e)
{
    if (e.mouseWasDraggedSinceMouseDown())
    {
        graph.setChangedFlag (true);
    }
    else if (e.getNumberOfClicks() == 2)
    {
        if (auto node = graph.nodeForUid (nodeId))
            if (auto* window = PluginWindow::openWindowFor (node, kindEditor))
                window->toFront (true);
    }
}

bool FilterComponent::hitTest (int x, int y)
{
    for (auto* child : getChildren())
        if (child->getBounds().contains (x, y))
            return true;

    return x >= 3 && x < getWidth() - 6 && y >= pinSize && y < getHeight() - pinSize;
}

void FilterComponent::paint (juce::Graphics& g)
{
    const juce::Rectangle<float> body (4.0f, (float) pinSize, (float) getWidth() - 8.0f, (float) getHeight() - pinSize * 2.0f);
    g.setColour (boxFill);
    g.fillRect (body);

    g.setColour (juce::Colours::black);
    g.setFont (font);
    g.drawFittedText (getName(), getLocalBounds().reduced (4, 2), juce::Justification::centred, 2, 0.7f);

    g.setColour (boxFrame);
    g.drawRect (body, 1.0f);
}

void FilterComponent::resized()
{
    for (auto* child : getChildren())
    {
        if (auto* pin = dynamic_cast<PinComponent*> (child))
        {
            const auto total = pin->isInput ? numIns : numOuts;
            const auto index = isMidi (pin->channel) ? total - 1 : pin->channel;

            pin->setBounds (juce::roundToInt ((index + 1) / (double) (total + 1) * getWidth()) - pinSize / 2,
                            pin->isInput ? 0 : getHeight() - pinSize,
                            pinSize, pinSize);
        }
    }
}

void FilterComponent::pinPosition (int channel, bool isInput, float& x, float& y) const
{
    for (auto* child : getChildren())
    {
        if (auto* pin = dynamic_cast<PinComponent*> (child))
        {
            if (pin->channel == channel && pin->isInput == isInput)
            {
                x = (float) (getX() + pin->getX()) + pin->getWidth() * 0.5f;
                y = (float) (getY() + pin->getY()) + pin->getHeight() * 0.5f;
                return;
            }
        }
    }
}

void FilterComponent::refresh()
{
    auto node = graph.nodeForUid (nodeId);
    if (node == nullptr)
    {
        delete this;
        return;
    }

    auto* processor = node->getProcessor();
    numIns = processor->getTotalNumInputChannels() + (processor->acceptsMidi() ? 1 : 0);
    numOuts = processor->getTotalNumOutputChannels() + (processor->producesMidi() ? 1 : 0);

    const auto name = processor->getName();
    const auto textWidth = juce::roundToInt (font.getStringWidthFloat (name));
    const auto width = juce::jmax (100, (juce::jmax (numIns, numOuts) + 1) * 20, 16 + juce::jmin (textWidth, 300));
    setSize (width, textWidth > 300 ? 100 : 60);
    setName (name);

    // Positions come from documents: a far-off or broken one puts the box out of sight,
    // never into an overflowing conversion.
    const auto position = graph.readNodePosition (nodeId);
    if (auto* parent = getParentComponent())
        setCentrePosition (effect_document::pixelFromFraction (position.x, parent->getWidth()),
                           effect_document::pixelFromFraction (position.y, parent->getHeight()));

    if (numIns != numInputs || numOuts != numOutputs)
    {
        numInputs = numIns;
        numOutputs = numOuts;
        deleteAllChildren();

        for (int i = 0; i < processor->getTotalNumInputChannels(); ++i)
            addAndMakeVisible (new PinComponent (graph, nodeId, i, true));
        if (processor->acceptsMidi())
            addAndMakeVisible (new PinComponent (graph, nodeId, FilterGraph::midiChannel, true));
        for (int i = 0; i < processor->getTotalNumOutputChannels(); ++i)
            addAndMakeVisible (new PinComponent (graph, nodeId, i, false));
        if (processor->producesMidi())
            addAndMakeVisible (new PinComponent (graph, nodeId, FilterGraph::midiChannel, false));

        resized();
    }
}

//==============================================================================
PinComponent::PinComponent (FilterGraph& g, FilterGraph::NodeID uid, int pinChannel, bool input)
    : nodeId (uid), channel (pinChannel), isInput (input), graph (g)
{
    if (auto node = graph.nodeForUid (nodeId))
    {
        juce::String tip;

        if (isMidi (channel))
        {
            tip = isInput ? "MIDI Input" : "MIDI Output";
        }
        else
        {
            auto* processor = node->getProcessor();
            int busIndex = 0;
            const auto channelInBus = processor->getOffsetInBusBufferForAbsoluteChannelIndex (isInput, channel, busIndex);
            if (auto* bus = processor->getBus (isInput, busIndex))
                tip = (bus->getName() + " " + juce::AudioChannelSet::getAbbreviatedChannelTypeName (bus->getCurrentLayout().getTypeOfChannel (channelInBus))).trim();

            if (tip.isEmpty())
                tip = (isInput ? "Input " : "Output ") + juce::String (channel + 1);
        }

        setTooltip (tip);
    }

    setSize (16, 16);
}

void PinComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    juce::Path p;
    p.addEllipse (w * 0.25f, h * 0.25f, w * 0.5f, h * 0.5f);
    p.addRectangle (w * 0.4f, isInput ? (0.5f * h) : 0.0f, w * 0.2f, h * 0.5f);

    g.setColour (isMidi (channel) ? midiColour : pinColour);
    g.fillPath (p);
}

void PinComponent::mouseDown (const juce::MouseEvent& e)
{
    if (auto* panel = getGraphPanel())
        panel->startConnectorDrag (isInput ? FilterGraph::NodeID() : nodeId, channel,
                                   isInput ? nodeId : FilterGraph::NodeID(), channel, e);
}

void PinComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* panel = getGraphPanel())
        panel->moveConnectorDrag (e);
}

void PinComponent::mouseUp (const juce::MouseEvent& e)
{
    if (auto* panel = getGraphPanel())
        panel->finishConnectorDrag (e);
}

//==============================================================================
ConnectorComponent::ConnectorComponent (FilterGraph& g)
    : graph (g)
{
    setAlwaysOnTop (true);
}

void ConnectorComponent::setInput (FilterGraph::NodeID sourceId, int sourceChannel)
{
    if (sourceFilterID != sourceId || sourceFilterChannel != sourceChannel)
    {
        sourceFilterID = sourceId;
        sourceFilterChannel = sourceChannel;
        refresh();
    }
}

void ConnectorComponent::setOutput (FilterGraph::NodeID destinationId, int destinationChannel)
{
    if (destFilterID != destinationId || destFilterChannel != destinationChannel)
    {
        destFilterID = destinationId;
        destFilterChannel = destinationChannel;
        refresh();
    }
}

void ConnectorComponent::dragStart (juce::Point<float> position)
{
    lastInputX = position.x;
    lastInputY = position.y;
    fitToEnds();
}

void ConnectorComponent::dragEnd (juce::Point<float> position)
{
    lastOutputX = position.x;
    lastOutputY = position.y;
    fitToEnds();
}

bool ConnectorComponent::matches (const FilterGraph::Connection& c) const
{
    return c.source.nodeID == sourceFilterID && c.source.channelIndex == sourceFilterChannel && c.destination.nodeID == destFilterID && c.destination.channelIndex == destFilterChannel;
}

void ConnectorComponent::endPoints (float& x1, float& y1, float& x2, float& y2) const
{
    x1 = lastInputX;
    y1 = lastInputY;
    x2 = lastOutputX;
    y2 = lastOutputY;

    if (auto* panel = getGraphPanel())
    {
        if (auto* source = panel->filterComponentFor (sourceFilterID))
            source->pinPosition (sourceFilterChannel, false, x1, y1);
        if (auto* destination = panel->filterComponentFor (destFilterID))
            destination->pinPosition (destFilterChannel, true, x2, y2);
    }
}

void ConnectorComponent::refresh()
{
    float x1, y1, x2, y2;
    endPoints (x1, y1, x2, y2);

    if (lastInputX != x1 || lastInputY != y1 || lastOutputX != x2 || lastOutputY != y2)
        fitToEnds();
}

void ConnectorComponent::fitToEnds()
{
    float x1, y1, x2, y2;
    endPoints (x1, y1, x2, y2);

    const juce::Rectangle<int> newBounds ((int) juce::jmin (x1, x2) - 4, (int) juce::jmin (y1, y2) - 4,
                                          (int) std::abs (x1 - x2) + 8, (int) std::abs (y1 - y2) + 8);
    if (newBounds != getBounds())
        setBounds (newBounds);
    else
        resized();

    repaint();
}

void ConnectorComponent::distancesFromEnds (int x, int y, double& distanceFromStart, double& distanceFromEnd) const
{
    float x1, y1, x2, y2;
    endPoints (x1, y1, x2, y2);

    distanceFromStart = juce::juce_hypot (x - (x1 - getX()), y - (y1 - getY()));
    distanceFromEnd = juce::juce_hypot (x - (x2 - getX()), y - (y2 - getY()));
}

void ConnectorComponent::paint (juce::Graphics& g)
{
    g.setColour (isMidi (sourceFilterChannel) || isMidi (destFilterChannel) ? midiColour : pinColour);
    g.fillPath (linePath);
}

bool ConnectorComponent::hitTest (int x, int y)
{
    if (! hitPath.contains ((float) x, (float) y, 1.0f))
        return false;

    double distanceFromStart, distanceFromEnd;
    distancesFromEnds (x, y, distanceFromStart, distanceFromEnd);
    // Presses near an end belong to the pin under it.
    return distanceFromStart > 7.0 && distanceFromEnd > 7.0;
}

void ConnectorComponent::mouseDown (const juce::MouseEvent&)
{
    dragging = false;
}

void ConnectorComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (dragging)
    {
        if (auto* panel = getGraphPanel())
            panel->moveConnectorDrag (e);
        return;
    }

    if (! e.mouseWasDraggedSinceMouseDown())
        return;

    dragging = true;
    graph.disconnectPins (sourceFilterID, sourceFilterChannel, destFilterID, destFilterChannel);

    double distanceFromStart, distanceFromEnd;
    distancesFromEnds (e.x, e.y, distanceFromStart, distanceFromEnd);
    const bool isNearerSource = distanceFromStart < distanceFromEnd;

    if (auto* panel = getGraphPanel())
        panel->startConnectorDrag (isNearerSource ? FilterGraph::NodeID() : sourceFilterID, sourceFilterChannel,
                                   isNearerSource ? destFilterID : FilterGraph::NodeID(), destFilterChannel, e);
}

void ConnectorComponent::mouseUp (const juce::MouseEvent& e)
{
    if (dragging)
        if (auto* panel = getGraphPanel())
            panel->finishConnectorDrag (e);
}

void ConnectorComponent::resized()
{
    float x1, y1, x2, y2;
    endPoints (x1, y1, x2, y2);

    lastInputX = x1;
    lastInputY = y1;
    lastOutputX = x2;
    lastOutputY = y2;

    x1 -= (float) getX();
    y1 -= (float) getY();
    x2 -= (float) getX();
    y2 -= (float) getY();

    linePath.clear();
    linePath.startNewSubPath (x1, y1);
    linePath.cubicTo (x1, y1 + (y2 - y1) * 0.33f,
                      x2, y1 + (y2 - y1) * 0.66f,
                      x2, y2);

    juce::PathStrokeType wideStroke (8.0f);
    wideStroke.createStrokedPath (hitPath, linePath);

    juce::PathStrokeType stroke (2.5f);
    stroke.createStrokedPath (linePath, linePath);

    const auto arrowW = 5.0f, arrowL = 4.0f;
    juce::Path arrow;
    arrow.addTriangle (-arrowL, arrowW, -arrowL, -arrowW, arrowL, 0.0f);
    arrow.applyTransform (juce::AffineTransform()
                              .rotated (juce::MathConstants<float>::halfPi - (float) std::atan2 (x2 - x1, y2 - y1))
                              .translated ((x1 + x2) * 0.5f, (y1 + y2) * 0.5f));
    linePath.addPath (arrow);
    linePath.setUsingNonZeroWinding (true);
}

//==============================================================================
TooltipBar::TooltipBar() = default;

void TooltipBar::paint (juce::Graphics& g)
{
    g.setFont (juce::Font ((float) getHeight() * 0.7f, juce::Font::bold));
    g.setColour (juce::Colours::black);
    g.drawFittedText (tip, 10, 0, getWidth() - 12, getHeight(), juce::Justification::centredLeft, 1, 0.7f);
}

void TooltipBar::followShowing()
{
    if (! isShowing())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (100);
}

void TooltipBar::timerCallback()
{
    juce::String newTip;

    if (auto* underMouse = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (underMouse))
            if (! (underMouse->isMouseButtonDown() || underMouse->isCurrentlyBlockedByAnotherModalComponent()))
                newTip = client->getTooltip();

    if (newTip != tip)
    {
        tip = newTip;
        repaint();
    }
}
