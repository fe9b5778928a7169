#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "effects/FilterGraph.h"

class FilterComponent;
class ConnectorComponent;
class PinComponent;

// The editing surface of the effect graph: one box per node with its pins, one curve per
// connection. Boxes move with the left button, connections are drawn from pin to pin and
// re-routed by dragging an end, a box's right-click menu deletes it, disconnects it or
// opens its windows. It is also the receiver of the effect-loading messages ("load
// default", "load new effect", "unload"). Transparent: it draws nothing itself.
class GraphEditorPanel : public juce::Component,
                         public juce::ChangeListener,
                         public juce::DragAndDropContainer,
                         public juce::DragAndDropTarget,
                         public juce::MessageListener
{
public:
    using NodeID = FilterGraph::NodeID;

    explicit GraphEditorPanel (FilterGraph&);
    ~GraphEditorPanel() override;

    void mouseDown (const juce::MouseEvent&) override {}   // the empty area has no menu
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    bool isInterestedInDragSource (const SourceDetails&) override { return true; }
    void itemDragEnter (const SourceDetails&) override { repaint(); }
    void itemDragMove (const SourceDetails&) override {}
    void itemDragExit (const SourceDetails&) override { repaint(); }
    // Places the plug-in that pluginForDrop finds for the drag's description at the drop
    // point; without one (or a description it does not know) nothing is placed.
    void itemDropped (const SourceDetails&) override;

    void handleMessage (const juce::Message&) override;

    // Brings the boxes and connectors in line with the graph.
    void rebuildGraphComponents();

    // Inserts the plug-in at (x, y) editor pixels.
    void placeNewPlugin (const juce::PluginDescription*, int x, int y);

    FilterComponent* filterComponentFor (NodeID) const;
    ConnectorComponent* connectorFor (const FilterGraph::Connection&) const;
    PinComponent* pinAtPoint (juce::Point<int> editorPosition) const;

    // A connector drag: started from a pin or a connector's end, moved, finished over a
    // pin (connect) or anywhere else (nothing).
    void startConnectorDrag (NodeID source, int sourceChannel, NodeID destination, int destinationChannel,
                             const juce::MouseEvent&);
    void moveConnectorDrag (const juce::MouseEvent&);
    void finishConnectorDrag (const juce::MouseEvent&);
    ConnectorComponent* getDraggingConnector() const noexcept { return draggingConnector.get(); }

    // Set by the page that holds the editor: the plug-in a dragged description stands for.
    std::function<const juce::PluginDescription*(const juce::String& dragDescription)> pluginForDrop;

    FilterGraph& graph;

private:
    void loadDefaultEffect (const juce::String& defaultDocumentPath);
    void loadNewEffect (const juce::String& relativePath);
    bool loadQuietly (const juce::File&);

    std::unique_ptr<ConnectorComponent> draggingConnector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphEditorPanel)
};

// Posts "load default" with the program's effect\default.filtergraph to the graph editor
// while one is published in graph_editor_instance; false (nothing posted) without one.
bool post_load_default_effect();

// One box of the editor: the node's name and its pins (inputs on top, outputs below, the
// MIDI pins last). Sized by its pin counts and its name's width.
class FilterComponent : public juce::Component
{
public:
    FilterComponent (FilterGraph&, FilterGraph::NodeID);
    ~FilterComponent() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Follows the node: size, name, position and pins. A box whose node is gone deletes
    // itself here.
    void refresh();

    // The centre of the pin of that channel and direction in editor coordinates; x and y
    // stay as they are when there is no such pin.
    void pinPosition (int channel, bool isInput, float& x, float& y) const;

    FilterGraph& graph;
    const FilterGraph::NodeID nodeId;
    int numInputs = 0, numOutputs = 0;
    static constexpr int pinSize = 16;

private:
    juce::Point<int> originalPos;
    juce::Font font { 13.0f, juce::Font::bold };
    int numIns = 0, numOuts = 0;
    juce::DropShadowEffect shadow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterComponent)
};

// One pin of a box: a channel of the node's inputs or outputs (4096: MIDI).
class PinComponent : public juce::Component,
                     public juce::SettableTooltipClient
{
public:
    PinComponent (FilterGraph&, FilterGraph::NodeID, int channel, bool isInput);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    const FilterGraph::NodeID nodeId;
    const int channel;
    const bool isInput;

private:
    GraphEditorPanel* getGraphPanel() const noexcept { return findParentComponentOfClass<GraphEditorPanel>(); }

    FilterGraph& graph;
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PinComponent)
};

// One connection (or the one being drawn): a curve with an arrow head from the source
// pin to the destination pin. Dragging it detaches the nearer end.
class ConnectorComponent : public juce::Component,
                           public juce::SettableTooltipClient
{
public:
    explicit ConnectorComponent (FilterGraph&);

    void setInput (FilterGraph::NodeID sourceId, int sourceChannel);
    void setOutput (FilterGraph::NodeID destinationId, int destinationChannel);
    void dragStart (juce::Point<float>);
    void dragEnd (juce::Point<float>);

    void refresh();
    void fitToEnds();
    void endPoints (float& x1, float& y1, float& x2, float& y2) const;
    void distancesFromEnds (int x, int y, double& distanceFromStart, double& distanceFromEnd) const;
    bool matches (const FilterGraph::Connection&) const;

    void paint (juce::Graphics&) override;
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void resized() override;

    FilterGraph::NodeID sourceFilterID, destFilterID;
    int sourceFilterChannel = 0, destFilterChannel = 0;

private:
    GraphEditorPanel* getGraphPanel() const noexcept { return findParentComponentOfClass<GraphEditorPanel>(); }

    FilterGraph& graph;
    float lastInputX = 0, lastInputY = 0, lastOutputX = 0, lastOutputY = 0;
    juce::Path linePath, hitPath;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConnectorComponent)
};

// A line that shows the tooltip of whatever is under the mouse, checked every 100 ms while
// the line is on screen: a page kept hidden, as the graph page is, wakes nobody up.
class TooltipBar : public juce::Component,
                   public juce::Timer
{
public:
    TooltipBar();

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    const juce::String& getShownTip() const noexcept { return tip; }

private:
    // Told when the line comes on or goes off screen: its own visibility, an ancestor's, or
    // its window's.
    struct ShowingWatcher : juce::ComponentMovementWatcher
    {
        explicit ShowingWatcher (TooltipBar& owner) : juce::ComponentMovementWatcher (&owner), bar (owner) {}
        void componentMovedOrResized (bool, bool) override {}
        void componentPeerChanged() override { bar.followShowing(); }
        void componentVisibilityChanged() override { bar.followShowing(); }
        TooltipBar& bar;
    };

    void followShowing();

    juce::String tip;
    ShowingWatcher showingWatcher { *this };
};
