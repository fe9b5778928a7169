#include "effects/GraphDocumentComponent.h"
#include "effects/GraphEditorPanel.h"
#include "effects/PluginWindow.h"
#include "effects/known_plugins.h"
#include "effects/plugin_list.h"
#include "effects/save_to_directory.h"
#include "core/layout_table.h"
#include "core/process_globals.h"
#include "platform/paths.h"
#include "skin/skin_image.h"
#include <limits>

namespace
{
    const LayoutTable& currentLayout()
    {
        // The main window chooses the table before it builds its content; a page made
        // without one takes the small layout, the choice of a missing settings file.
        return layout_table != nullptr ? *layout_table : LayoutTable::small();
    }

    std::unique_ptr<juce::TextButton> makeButton (const char* text, juce::Rectangle<int> bounds, juce::LookAndFeel& look,
                                                  juce::Button::Listener* listener)
    {
        auto button = std::make_unique<juce::TextButton> (juce::String::fromUTF8 (text));
        button->setBounds (bounds);
        button->setLookAndFeel (&look);
        button->addListener (listener);
        return button;
    }
}

GraphDocumentComponent::GraphDocumentComponent (juce::AudioPluginFormatManager& formatManager, juce::AudioDeviceManager& dm)
    : graph (formatManager), deviceManager (dm)
{
    // A missing, damaged or foreign list leaves the page's list empty, without a word.
    read_known_plugins (pageKnownPlugins, saved_plugin_list_file());

    editor = std::make_unique<GraphEditorPanel> (graph);
    editor->pluginForDrop = [this] (const juce::String& description)
    { return pluginForDrop (description); };
    addAndMakeVisible (*editor);
    graph_editor_instance = editor.get();

    deviceManager.addChangeListener (editor.get());

    graphPlayer.setProcessor (&graph.getGraph());
    keyState.addListener (&graphPlayer.getMidiMessageCollector());

    pluginList = std::make_unique<plugin_list> (&pageKnownPlugins, currentLayout().bounds (470));
    pluginList->setBounds (currentLayout().bounds (466));
    addAndMakeVisible (*pluginList);

    newButton = makeButton ("新建效果", { 5, 5, 80, 20 }, look, this);
    saveButton = makeButton ("保存", { 85, 5, 80, 20 }, look, this);
    saveForOthersButton = makeButton ("保存给他人使用", { 165, 5, 100, 20 }, look, this);
    saveForOthersButton->setEnabled (false);
    for (auto* button : { newButton.get(), saveButton.get(), saveForOthersButton.get() })
        addAndMakeVisible (button);

    tooltipBar = std::make_unique<TooltipBar>();   // checks the mouse while it is on screen
    addAndMakeVisible (*tooltipBar);

    deviceManager.addAudioCallback (&graphPlayer);
    deviceManager.removeMidiInputDeviceCallback ({}, &graphPlayer);
    deviceManager.addMidiInputDeviceCallback ({}, &graphPlayer);

    editor->rebuildGraphComponents();
    addKeyListener (this);
    // A click anywhere on the page (the editor takes no focus) gives it the keys.
    setWantsKeyboardFocus (true);
}

GraphDocumentComponent::~GraphDocumentComponent()
{
    deviceManager.removeAudioCallback (&graphPlayer);
    deviceManager.removeMidiInputDeviceCallback ({}, &graphPlayer);
    deviceManager.removeChangeListener (editor.get());
    removeKeyListener (this);

    // The plug-in list stops its scan thread before it goes; the editor clears
    // graph_editor_instance.
    tooltipBar.reset();
    for (auto* button : { newButton.get(), saveButton.get(), saveForOthersButton.get() })
        button->setLookAndFeel (nullptr);
    saveForOthersButton.reset();
    saveButton.reset();
    newButton.reset();
    pluginList.reset();
    editor.reset();

    graphPlayer.setProcessor (nullptr);
    keyState.removeListener (&graphPlayer.getMidiMessageCollector());
    PluginWindow::closeAllPluginWindows();
    graph.clearGraph();
}

void GraphDocumentComponent::paint (juce::Graphics& g)
{
    skin::draw_image_at (g, skin::skin_image (backgroundImage));
}

void GraphDocumentComponent::resized()
{
    editor->setBounds (getLocalBounds());
    tooltipBar->setBounds (0, getHeight(), getWidth(), 0);
}

void GraphDocumentComponent::buttonClicked (juce::Button* button)
{
    if (button == newButton.get())
    {
        graph.setFile ({});
        graph.resetToDefaultGraph();
    }
    else if (button == saveButton.get())
    {
        saveIntoCategory();
    }
    else if (button == saveForOthersButton.get())
    {
        // "Save a filter graph", *.filtergraph, a warning before replacing a file.
        graph.saveAs ({}, true, true, true);
    }
}

void GraphDocumentComponent::saveIntoCategory()
{
    if (graph.getFile() != juce::File())
    {
        graph.saveAs (graph.getFile(), false, false, true);
        return;
    }

    juce::String chosen;
    {
        save_to_directory_window dialog (&chosen);
        dialog.setTopLeftPosition (saveButton->getScreenPosition().translated (0, 20));
        dialog.setVisible (true);
        dialog.runModalLoop();
    }
    if (chosen.isEmpty())
        return;

    const juce::File file (platform::program_folder().getChildFile ("effect").getFullPathName() + "/" + chosen);

    // A new effect must not silently take the place of one that exists: JUCE's question
    // first, and a refusal writes nothing and leaves the document without a file. A write
    // that fails keeps the file, so the next "保存" tries it again.
    if (graph.saveAs (file, true, false, true) == juce::FileBasedDocument::failedToWriteToFile)
        graph.setFile (file);
}

bool GraphDocumentComponent::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Windows reports the letter's key code ('L', 76); X11 reports the unshifted symbol ('l').
    const auto code = key.getKeyCode();
    if ((code == 'L' || code == 'l') && key.getModifiers().getRawFlags() == juce::ModifierKeys::ctrlModifier)
        saveForOthersButton->setEnabled (! saveForOthersButton->isEnabled());
    return false;
}

juce::int64 GraphDocumentComponent::leadingNumber (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;

    juce::int64 value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        const auto digit = (juce::int64) (*p - '0');
        value = value > (std::numeric_limits<juce::int64>::max() - digit) / 10 ? std::numeric_limits<juce::int64>::max()
                                                                               : value * 10 + digit;
    }
    return value;
}

const juce::PluginDescription* GraphDocumentComponent::pluginForDrop (const juce::String& dragDescription)
{
    if (findParentComponentOfClass<GraphPageHostWindow>() == nullptr)
        return nullptr;

    // Only the first of several dragged rows is placed; 0, no digits or a row past the end
    // place nothing.
    const auto position = (juce::uint64) (leadingNumber (dragDescription) - 1);
    const auto types = pageKnownPlugins.getTypes();
    if (position >= (juce::uint64) types.size())
        return nullptr;

    droppedPlugin = types.getReference ((int) position);
    return &*droppedPlugin;
}
