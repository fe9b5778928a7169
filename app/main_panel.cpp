#include "app/main_panel.h"
#include "core/first_picture.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "effects/GraphDocumentComponent.h"
#include "effects/GraphEditorPanel.h"
#include "effects/soft_audio_device.h"
#include "effects/soft_audio_start.h"
#include "pages/left_panel.h"

main_panel::main_panel (juce::AudioPluginFormatManager& formats, juce::AudioDeviceManager& dm)
    : deviceManager (&dm), formatManager (formats)
{
    main_panel_instance = this;

    mainPage = std::make_unique<left_panel>();
    left_panel_instance = mainPage.get();
    addAndMakeVisible (mainPage.get());
    mainPage->setBounds (0, 0, 1390, 574);

    // The effect-graph page is never shown in the first picture.
    run_after_first_picture ([safe = juce::Component::SafePointer<main_panel> (this)]
    {
        if (safe != nullptr)
            safe->createGraphPage();
    });
}

void main_panel::createGraphPage()
{
    if (graphPage != nullptr)
        return;
    graphPage = never_deleted<GraphDocumentComponent> (formatManager, *deviceManager);
    graphPage->setBounds (0, 0, 100, 100);
    addChildComponent (graphPage);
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
    if (deviceManager == nullptr || deviceManager->getCurrentAudioDevice() != nullptr)
        return;
    createGraphPage();   // asked for before the first picture was shown

    // Every input and output the driver has, on the maker's driver by name if it is there.
    const auto error = open_software_audio_device (*deviceManager, 256, 256, "tarvoAudioAsio");

    // Whatever the outcome, the editor loads the default effect (only while the graph page's
    // editor exists: once the page is gone nothing is posted).
    post_load_default_effect();

    soft_audio::report_start_error (error);
}

void main_panel::stopSoftwareAudio()
{
    if (deviceManager == nullptr)
        return;
    if (auto* device = deviceManager->getCurrentAudioDevice(); device != nullptr && device->isOpen())
        deviceManager->closeAudioDevice();
}
