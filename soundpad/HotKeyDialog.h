#pragma once
#include "platform/key_press_codes.h"
#include "soundpad/hot_key_code.h"
#include <juce_gui_basics/juce_gui_basics.h>

// The content of the hot-key dialog: a prompt that shows the pressed combination, and
// Confirm. Key presses are the dialog's; this panel only asks its parent to finish.
class GetHotKeyPanel : public juce::Component,
                       public juce::KeyListener,
                       public juce::Button::Listener
{
public:
    GetHotKeyPanel();
    ~GetHotKeyPanel() override;

    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }
    // Confirm: command message 1 to the dialog.
    void buttonClicked (juce::Button*) override;

    std::unique_ptr<juce::Label> promptLabel;
    std::unique_ptr<juce::TextButton> confirmButton;
};

// The modal window in which the user presses a custom hot key ("设置快捷键"). Its modal
// result is the captured HotKeyCode after Confirm, or 0 when it is closed or nothing was
// pressed. The caller places it, runs runModalLoop and deletes it.
class HotKeyDialog : public juce::DocumentWindow,
                     public juce::KeyListener
{
public:
    HotKeyDialog();
    ~HotKeyDialog() override;

    // Shows the combination and packs it into capturedKeyCode; never consumes the press.
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    // 1: ends the modal state with capturedKeyCode.
    void handleCommandMessage (int commandId) override;
    // Ends the modal state with 0.
    void closeButtonPressed() override;

    GetHotKeyPanel* panel() const;

    HotKeyCode resultCode = 0;
    HotKeyCode capturedKeyCode = 0;

private:
    std::unique_ptr<platform::KeyPressCodes> keyCodes;
};
