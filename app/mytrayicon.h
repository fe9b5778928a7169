#pragma once
#include <juce_gui_extra/juce_gui_extra.h>

class MainHostWindow;

// The panel's icon in the notification area: a left click shows the main window, a right
// click opens "About Panel" / "Exit Panel".
class mytrayicon : public juce::SystemTrayIconComponent,
                   private juce::Timer
{
public:
    explicit mytrayicon (MainHostWindow* window);
    ~mytrayicon() override;

    void mouseDown (const juce::MouseEvent& e) override;

    // Removes the native icon (at quit); the object itself lives on.
    void removeIcon();
    // Whether the native icon exists (not merely the component on the desktop).
    bool hasIcon() const;

    static void menuItemChosen (int result, mytrayicon* icon);
    static juce::String aboutText();
    static void showAbout();

    static const juce::String tooltipText;

private:
    void timerCallback() override;

    MainHostWindow* window;
    bool iconImageSet = false;
};
