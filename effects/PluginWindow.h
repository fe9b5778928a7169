#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// A desktop window that shows one node of the effect graph. Every open window is kept
// in a process-wide list, so the application can close them all when it quits.
class PluginWindow : public juce::DocumentWindow
{
public:
    PluginWindow (const juce::String& title, juce::Colour background, int buttons);
    ~PluginWindow() override;

    void closeButtonPressed() override;
    float getDesktopScaleFactor() const override { return 1.0f; }

    // Deletes every open window, last first, then lets messages still queued for them
    // be handled for 50 ms behind a modal stand-in that takes no input.
    static void closeAllPluginWindows();
};
