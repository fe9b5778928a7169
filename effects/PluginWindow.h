#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include "core/process_globals.h"   // openPluginWindows

// What a plug-in window shows.
enum PluginWindowKind
{
    kindEditor = 0,      // the plug-in's own editor
    kindGeneric = 1,     // JUCE's generic parameter editor (also for plug-ins without an editor)
    kindPrograms = 2,    // the list of the plug-in's programs
    kindParameters = 3   // the generic parameter editor, asked for by "显示所有参数"
};

// A desktop window that shows one node of the effect graph. At most one window exists per
// node and kind; every open window is kept in a process-wide list, so a node's windows
// close with the node and all of them close before the graph is cleared or the panel quits.
// The window holds a counted reference to its node and owns its editor.
class PluginWindow : public juce::DocumentWindow
{
public:
    using Node = juce::AudioProcessorGraph::Node;

    PluginWindow (juce::AudioProcessorEditor* editor, Node::Ptr ownerNode, PluginWindowKind kind);
    ~PluginWindow() override;

    // The open window of this node and kind, or a new one (none when no editor can be
    // made). A plug-in without an editor of its own gets a generic one, recorded as
    // kindGeneric. The caller brings the window to the front.
    static PluginWindow* openWindowFor (Node::Ptr node, PluginWindowKind kind);

    // Deletes every open window, last first, then lets messages still queued for them be
    // handled for 50 ms behind a modal stand-in that takes no input. Returns at once when
    // no window is open.
    static void closeAllPluginWindows();

    // Deletes the windows of one node (last first).
    static void closeWindowsOfNode (juce::AudioProcessorGraph::NodeID);

    float getDesktopScaleFactor() const override { return 1.0f; }
    void moved() override;
    void closeButtonPressed() override;

    Node* getOwnerNode() const noexcept { return owner.get(); }
    PluginWindowKind getKind() const noexcept { return kind; }

private:
    const Node::Ptr owner;
    const PluginWindowKind kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginWindow)
};

// The list of a processor's programs (names only: choosing a row changes nothing).
class ProgramAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit ProgramAudioProcessorEditor (juce::AudioProcessor&);

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::PropertyPanel panel;
};
