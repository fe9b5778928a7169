#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The main page: what the user sees of the panel.
class left_panel : public juce::Component,
                   public juce::MessageListener
{
public:
    left_panel();
    ~left_panel() override;

    void handleMessage (const juce::Message& message) override;
};

extern left_panel* left_panel_instance;
