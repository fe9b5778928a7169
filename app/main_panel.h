#pragma once
#include <juce_audio_utils/juce_audio_utils.h>

class left_panel;
class GraphDocumentComponent;

// The main window's content: the main page, and the effect-graph page kept hidden.
class main_panel : public juce::Component,
                   public juce::MessageListener
{
public:
    main_panel (juce::AudioPluginFormatManager& formatManager, juce::AudioDeviceManager& deviceManager);
    ~main_panel() override;

    void handleMessage (const juce::Message& message) override;

    void startSoftwareAudio();
    void stopSoftwareAudio();

    // Built once the window has shown its first picture, or when the software audio starts.
    GraphDocumentComponent* graphPage = nullptr;   // not owned: lives until the process ends
    std::unique_ptr<left_panel> mainPage;
    juce::AudioDeviceManager* deviceManager = nullptr;

private:
    void createGraphPage();
    juce::AudioPluginFormatManager& formatManager;
};
