#include "app/main_panel.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "effects/GraphDocumentComponent.h"
#include "effects/GraphEditorPanel.h"
#include "pages/left_panel.h"

main_panel::main_panel (juce::AudioPluginFormatManager& formatManager, juce::AudioDeviceManager& dm)
    : deviceManager (&dm)
{
    main_panel_instance = this;

    mainPage = std::make_unique<left_panel>();
    left_panel_instance = mainPage.get();
    addAndMakeVisible (mainPage.get());
    mainPage->setBounds (0, 0, 1390, 574);

    graphPage = never_deleted<GraphDocumentComponent> (formatManager, dm);
    graphPage->setBounds (0, 0, 100, 100);
    addAndMakeVisible (graphPage);
    graphPage->setVisible (false);
}

main_panel::~main_panel()
{
    stopSoftwareAudio();
    mainPage.reset();
    left_panel_instance = nullptr;
    if (main_panel_instance == this)
        main_panel_instance = nullptr;
    // The graph page stays alive to the end of the process; it only leaves this tree.
    if (graphPage != nullptr)
        removeChildComponent (graphPage);
}

void main_panel::handleMessage (const juce::Message& message)
{
    auto* m = dynamic_cast<const my_message*> (&message);
    if (m == nullptr)
        return;

    if (m->command == my_message_commands::startSoft)
        startSoftwareAudio();
    if (m->command == my_message_commands::stopSoft)
        stopSoftwareAudio();
}

void main_panel::startSoftwareAudio()
{
    // Only while the graph page's editor exists: once the page is gone nothing is posted.
    post_load_default_effect();
}

void main_panel::stopSoftwareAudio()
{
}
