#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include "effects/FilterGraph.h"
#include "skin/flat_btn_look.h"
#include <optional>

class GraphEditorPanel;
class TooltipBar;
class plugin_list;

// The window a graph page places dropped plug-ins in: the program's main window is one. A
// page outside such a window places nothing.
class GraphPageHostWindow
{
public:
    virtual ~GraphPageHostWindow() = default;
};

// The effect page: it owns the effect graph and plays it through the main window's device
// manager, shows the graph editor over its whole area, holds the plug-in list column and
// three buttons (new effect, save into a category, save anywhere), and decides what a
// plug-in dragged from the list onto the editor becomes. main_panel builds it at start-up
// and keeps it hidden; from then on it has read saved_vst_list.xml, built the default
// graph, registered its player with the device manager (which only the software audio
// start opens) and published its editor in graph_editor_instance. All its texts are
// Chinese in both languages.
class GraphDocumentComponent : public juce::Component,
                               public juce::Button::Listener,
                               public juce::KeyListener
{
public:
    GraphDocumentComponent (juce::AudioPluginFormatManager& formatManager, juce::AudioDeviceManager& deviceManager);
    ~GraphDocumentComponent() override;

    // The skin's PANEL\effect_made600-765.jpg at its own size (nothing when missing).
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    // ctrl+L (the control key alone) enables or disables "保存给他人使用". Never consumes
    // the key.
    bool keyPressed (const juce::KeyPress&, juce::Component* originatingComponent) override;
    using juce::Component::keyPressed;

    // What the editor places for a drag description of the plug-in list: the plug-in at the
    // position the description's leading number counts (from 1) in this page's list, while
    // the page sits in its host window; null otherwise.
    const juce::PluginDescription* pluginForDrop (const juce::String& dragDescription);

    // The value of a text's leading digits (leading blanks skipped, stopping at the first
    // non-digit, saturating instead of wrapping); 0 without digits.
    static juce::int64 leadingNumber (const juce::String& text);

    // "保存": to the document's file, or into a category chosen in the save dialog. A
    // category document that exists already is replaced only once the user agrees.
    void saveIntoCategory();

    FilterGraph& getGraph() noexcept { return graph; }
    juce::KnownPluginList& getKnownPlugins() noexcept { return pageKnownPlugins; }
    juce::AudioProcessorPlayer& getPlayer() noexcept { return graphPlayer; }
    GraphEditorPanel* getEditor() const noexcept { return editor.get(); }
    TooltipBar* getTooltipBar() const noexcept { return tooltipBar.get(); }
    plugin_list* getPluginList() const noexcept { return pluginList.get(); }
    juce::TextButton& getNewButton() noexcept { return *newButton; }
    juce::TextButton& getSaveButton() noexcept { return *saveButton; }
    juce::TextButton& getSaveForOthersButton() noexcept { return *saveForOthersButton; }

    static constexpr const char* backgroundImage = "PANEL\\effect_made600-765.jpg";

private:
    flat_btn_look look;
    FilterGraph graph;
    juce::KnownPluginList pageKnownPlugins;
    juce::AudioDeviceManager& deviceManager;
    juce::AudioProcessorPlayer graphPlayer;
    juce::MidiKeyboardState keyState;

    std::unique_ptr<GraphEditorPanel> editor;
    std::unique_ptr<plugin_list> pluginList;
    std::unique_ptr<juce::TextButton> newButton, saveButton, saveForOthersButton;
    std::unique_ptr<TooltipBar> tooltipBar;

    std::optional<juce::PluginDescription> droppedPlugin;   // what pluginForDrop last gave

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GraphDocumentComponent)
};
