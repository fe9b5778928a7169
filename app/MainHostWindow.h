#pragma once
#include <juce_audio_utils/juce_audio_utils.h>
#include "core/layout_table.h"
#include "effects/GraphDocumentComponent.h"
#include "effects/soft_audio_device.h"

class main_panel;

// The program's only top-level window. Its content is main_panel. The plug-in host's
// menus, commands and list window live here too, though nothing shows the menus.
class MainHostWindow : public juce::DocumentWindow,
                       public juce::MenuBarModel,
                       public juce::ApplicationCommandTarget,
                       public juce::ChangeListener,
                       public juce::FileDragAndDropTarget,
                       public juce::Thread,
                       public GraphPageHostWindow
{
public:
    MainHostWindow();
    ~MainHostWindow() override;

    enum CommandIDs
    {
        open                  = 0x30000,
        save                  = 0x30001,
        saveAs                = 0x30002,
        showPluginListEditor  = 0x30100,
        showAudioSettings     = 0x30200,
        aboutBox              = 0x30300
    };

    void paint (juce::Graphics&) override;
    void closeButtonPressed() override;
    void minimiseButtonPressed() override;
    void maximiseButtonPressed() override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void handleCommandMessage (int commandId) override;

    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int, int) override {}

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands (juce::Array<juce::CommandID>&) override;
    void getCommandInfo (juce::CommandID, juce::ApplicationCommandInfo&) override;
    bool perform (const InvocationInfo&) override;

    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void run() override {}   // "ver thread": never started

    void addPluginsToMenu (juce::PopupMenu&) const;
    GraphDocumentComponent* getGraphEditor() const;
    void showAudioSettingsDialog();

    // The effects button's width switch: 1008 ↔ 1390, centred each time.
    void toggleWidth();

    juce::Button* getEffectsButton() const;

    SoftAudioDeviceManager deviceManager;   // JUCE's device types, then the software audio path's "ASIO"
    juce::AudioPluginFormatManager formatManager;
    juce::OwnedArray<juce::PluginDescription> internalTypes;
    juce::KnownPluginList knownPluginList;
    int pluginSortMethod = 3;

    class PluginListWindow;
    std::unique_ptr<PluginListWindow> pluginListWindow;

    main_panel* content = nullptr;
    bool firstPictureShown = false;

    static constexpr int narrowWidth = 1008, wideWidth = 1390, height = 600;
};
