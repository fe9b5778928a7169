#include "app/MainHostWindow.h"
#include "app/PluginHostApp.h"
#include "core/app_state.h"
#include "core/first_picture.h"
#include "app/main_panel.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "effects/GraphDocumentComponent.h"
#include "effects/InternalPluginFormat.h"
#include "effects/known_plugins.h"
#include "platform/system.h"

//==============================================================================
class MainHostWindow::PluginListWindow : public juce::DocumentWindow
{
public:
    PluginListWindow (MainHostWindow& mw, juce::AudioPluginFormatManager& pluginFormatManager)
        : DocumentWindow ("Available Plugins", juce::Colours::white, DocumentWindow::allButtons),
          owner (mw)
    {
        auto* settings = app_user_settings();
        auto deadMansPedalFile = settings != nullptr && settings->getFile() != juce::File()
                                     ? settings->getFile().getSiblingFile ("RecentlyCrashedPluginsList")
                                     : juce::File();

        setContentOwned (new juce::PluginListComponent (pluginFormatManager, owner.knownPluginList,
                                                        deadMansPedalFile, settings, true), true);
        setResizable (true, false);
        setResizeLimits (300, 400, 1390, 600);
        setTopLeftPosition (60, 60);

        if (settings != nullptr)
            restoreWindowStateFromString (settings->getValue ("listWindowPos"));
        setVisible (true);
    }

    ~PluginListWindow() override
    {
        if (auto* settings = app_user_settings())
            settings->setValue ("listWindowPos", getWindowStateAsString());
        clearContentComponent();
    }

    void closeButtonPressed() override
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MainHostWindow> (&owner)]
        {
            if (safe != nullptr)
                safe->pluginListWindow.reset();
        });
    }

private:
    MainHostWindow& owner;
};

//==============================================================================
MainHostWindow::MainHostWindow()
    : DocumentWindow (PluginHostApp::applicationName(), juce::Colour (211, 211, 211), DocumentWindow::allButtons),
      Thread ("ver thread")
{
    formatManager.addFormat (new juce::VSTPluginFormat());
    formatManager.addFormat (new InternalPluginFormat());

    auto* settings = app_user_settings();
    if (settings != nullptr)
        settings->getXmlValue ("audioDeviceState");   // read and dropped: this manager stays closed

    auto layout = choose_layout (read_settings_int ("pset", "pmode", 1), platform::screen_dpi());
    layout_table = layout == Layout::small ? &LayoutTable::small() : &LayoutTable::normal();
    size_folder = layout == Layout::small ? "small\\" : "normal\\";

    wide_window = 0;
    centreWithSize (narrowWidth, height);

    content = new main_panel (formatManager, deviceManager);
    setContentOwned (content, false);

    setVisible (true);

    if (settings != nullptr)
    {
        if (auto savedPluginList = settings->getXmlValue ("pluginList"))
        {
            knownPluginList.recreateFromXml (*first_known_plugins (*savedPluginList, maxKnownPlugins));
            // Reading the list back is no change to store: its change notice goes out now,
            // before anyone listens (it would save the list again, reversed, at every start).
            knownPluginList.dispatchPendingMessages();
        }
        pluginSortMethod = settings->getIntValue ("pluginSortMethod", 3);
    }

    knownPluginList.addChangeListener (this);
    platform::raise_process_priority();

    if (auto* app = PluginHostApp::getApp())
        app->commandManager.setFirstCommandTarget (this);
}

MainHostWindow::~MainHostWindow()
{
    pluginListWindow.reset();
    knownPluginList.removeChangeListener (this);

    if (auto* settings = app_user_settings())
        settings->setValue ("mainWindowPos", getWindowStateAsString());

    if (auto* app = PluginHostApp::getApp())
        if (app->commandManager.getFirstCommandTarget (0) == this)
            app->commandManager.setFirstCommandTarget (nullptr);

    clearContentComponent();
    content = nullptr;
}

void MainHostWindow::paint (juce::Graphics& g)
{
    DocumentWindow::paint (g);

    // Start-up work that would hold up the first picture waits for it (first_picture.h).
    if (! std::exchange (firstPictureShown, true))
        first_picture_shown();
}

void MainHostWindow::closeButtonPressed()
{
    setVisible (false);
}

void MainHostWindow::minimiseButtonPressed()
{
    toggleWidth();
}

void MainHostWindow::toggleWidth()
{
    if (content == nullptr)
        return;

    wide_window = wide_window == 1 ? 0 : 1;
    centreWithSize (wide_window == 1 ? wideWidth : narrowWidth, height);
    repaint();
}

juce::Button* MainHostWindow::getEffectsButton() const
{
    return getMinimiseButton();
}

void MainHostWindow::handleCommandMessage (int commandId)
{
    if (auto* button = getEffectsButton())
    {
        const bool show = commandId == main_window_commands::showEffectsButton;
        button->setVisible (show);
        button->setEnabled (show);
    }
}

void MainHostWindow::changeListenerCallback (juce::ChangeBroadcaster*)
{
    menuItemsChanged();

    if (auto savedPluginList = knownPluginList.createXml())
        if (auto* settings = app_user_settings())
        {
            settings->setValue ("pluginList", savedPluginList.get());
            settings->saveIfNeeded();
        }
}

juce::StringArray MainHostWindow::getMenuBarNames()
{
    return { "File", "Plugins", "Options", juce::String::fromUTF8 ("实用功能") };
}

juce::PopupMenu MainHostWindow::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    auto* app = PluginHostApp::getApp();
    auto* commands = app != nullptr ? &app->commandManager : nullptr;

    if (topLevelMenuIndex == 0)
    {
        menu.addCommandItem (commands, CommandIDs::open);

        juce::RecentlyOpenedFilesList recentFiles;
        if (auto* settings = app_user_settings())
            recentFiles.restoreFromString (settings->getValue ("recentFilterGraphFiles"));
        recentFiles.setMaxNumberOfItems (10);

        juce::PopupMenu recentFilesMenu;
        recentFiles.createPopupMenuItems (recentFilesMenu, 100, true, true);
        menu.addSubMenu ("Open recent file", recentFilesMenu);

        menu.addCommandItem (commands, CommandIDs::save);
        menu.addCommandItem (commands, CommandIDs::saveAs);
        menu.addSeparator();
        menu.addCommandItem (commands, juce::StandardApplicationCommandIDs::quit);
    }
    else if (topLevelMenuIndex == 1)
    {
        juce::PopupMenu pluginsMenu;
        addPluginsToMenu (pluginsMenu);
        menu.addSubMenu ("Create plugin", pluginsMenu);
        menu.addSeparator();
        menu.addItem (250, "Delete all plugins");
    }
    else if (topLevelMenuIndex == 2)
    {
        menu.addCommandItem (commands, CommandIDs::showPluginListEditor);

        juce::PopupMenu sortTypeMenu;
        sortTypeMenu.addItem (200, "List plugins in default order",      true, pluginSortMethod == 0);
        sortTypeMenu.addItem (201, "List plugins in alphabetical order", true, pluginSortMethod == 1);
        sortTypeMenu.addItem (202, "List plugins by category",           true, pluginSortMethod == 2);
        sortTypeMenu.addItem (203, "List plugins by manufacturer",       true, pluginSortMethod == 3);
        sortTypeMenu.addItem (204, "List plugins based on the directory structure", true, pluginSortMethod == 5);
        menu.addSubMenu ("Plugin menu type", sortTypeMenu);

        menu.addSeparator();
        menu.addCommandItem (commands, CommandIDs::showAudioSettings);
        menu.addSeparator();
        menu.addCommandItem (commands, CommandIDs::aboutBox);
    }
    else if (topLevelMenuIndex == 3)
    {
        menu.addItem (701, juce::String::fromUTF8 ("显示运行状态..."));
    }
    return menu;
}

void MainHostWindow::addPluginsToMenu (juce::PopupMenu& m) const
{
    int i = 0;
    for (auto* t : internalTypes)
        m.addItem (++i, t->name);
    m.addSeparator();

    auto pluginDescriptions = knownPluginList.getTypes();
    juce::KnownPluginList::addToMenu (m, pluginDescriptions, (juce::KnownPluginList::SortMethod) pluginSortMethod);
}

GraphDocumentComponent* MainHostWindow::getGraphEditor() const
{
    return dynamic_cast<GraphDocumentComponent*> (getContentComponent());
}

juce::ApplicationCommandTarget* MainHostWindow::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void MainHostWindow::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    commands.addArray ({ CommandIDs::open, CommandIDs::save, CommandIDs::saveAs,
                         CommandIDs::showPluginListEditor, CommandIDs::showAudioSettings, CommandIDs::aboutBox });
}

void MainHostWindow::getCommandInfo (juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const juce::String category ("General");

    switch (commandID)
    {
        case CommandIDs::open:
            result.setInfo ("Open...", "Opens a filter graph file", category, 0);
            result.defaultKeypresses.add (juce::KeyPress ('o', juce::ModifierKeys::commandModifier, 0));
            break;
        case CommandIDs::save:
            result.setInfo ("Save", "Saves the current graph to a file", category, 0);
            result.defaultKeypresses.add (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0));
            break;
        case CommandIDs::saveAs:
            result.setInfo ("Save As...", "Saves a copy of the current graph to a file", category, 0);
            result.defaultKeypresses.add (juce::KeyPress ('s', juce::ModifierKeys::shiftModifier | juce::ModifierKeys::commandModifier, 0));
            break;
        case CommandIDs::showPluginListEditor:
            result.setInfo ("Edit the list of available plug-Ins...", {}, category, 0);
            result.addDefaultKeypress ('p', juce::ModifierKeys::commandModifier);
            break;
        case CommandIDs::showAudioSettings:
            result.setInfo ("Change the audio device settings", {}, category, 0);
            result.addDefaultKeypress ('a', juce::ModifierKeys::commandModifier);
            break;
        case CommandIDs::aboutBox:
            result.setInfo ("About...", {}, category, 0);
            break;
        default:
            break;
    }
}

bool MainHostWindow::perform (const InvocationInfo& info)
{
    switch (info.commandID)
    {
        case CommandIDs::open:
        case CommandIDs::save:
        case CommandIDs::saveAs:
            // These act on a graph editor, which this window's content never is.
            break;

        case CommandIDs::showPluginListEditor:
            if (pluginListWindow == nullptr)
                pluginListWindow = std::make_unique<PluginListWindow> (*this, formatManager);
            pluginListWindow->toFront (true);
            break;

        case CommandIDs::showAudioSettings:
            showAudioSettingsDialog();
            break;

        case CommandIDs::aboutBox:
        default:
            return false;
    }
    return true;
}

void MainHostWindow::showAudioSettingsDialog()
{
    auto* audioSettingsComp = new juce::AudioDeviceSelectorComponent (deviceManager, 0, 256, 0, 256, false, false, true, false);
    audioSettingsComp->setSize (500, 450);

    juce::DialogWindow::LaunchOptions o;
    o.content.setOwned (audioSettingsComp);
    o.dialogTitle = "Audio Settings";
    o.componentToCentreAround = this;
    o.dialogBackgroundColour = getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    o.escapeKeyTriggersCloseButton = true;
    o.useNativeTitleBar = false;
    o.resizable = false;

    auto* w = o.create();
    auto safeThis = juce::Component::SafePointer<MainHostWindow> (this);
    w->enterModalState (true, juce::ModalCallbackFunction::create ([safeThis] (int)
    {
        if (safeThis == nullptr)
            return;
        if (auto audioState = safeThis->deviceManager.createStateXml())
            if (auto* settings = app_user_settings())
            {
                settings->setValue ("audioDeviceState", audioState.get());
                settings->saveIfNeeded();
            }
    }), true);
}

void MainHostWindow::filesDropped (const juce::StringArray& files, int x, int y)
{
    // Drops act through a graph editor content, which this window does not have.
    if (auto* graphEditor = getGraphEditor())
        juce::ignoreUnused (graphEditor, files, x, y);
}
