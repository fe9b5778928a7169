#pragma once
#include "skin/flat_btn_look2.h"
#include "soundpad/hot_key_code.h"
#include <juce_gui_basics/juce_gui_basics.h>

// One cell of the pad's grid, 92 x 34: the sound's name and the text of its hot key (either
// plays it), a delete button and the key menu (clear, keypad 1..9, a custom key captured by
// the hot-key dialog). It talks to the pad, its parent, by posted my_message commands and
// by the pad's editHotKey.
class sound_button : public juce::Component,
                     public juce::Button::Listener
{
public:
    // file: the sound file this button stands for, which its delete removes (the name alone
    // would name name + ".mp3" in the sound folder, whatever file the button was made for).
    sound_button (const juce::String& name, int keyCode, const juce::File& file);
    ~sound_button() override;

    // Lays the name and key label out for keyCode and sets the key text.
    void updateHotKeyLabel();

    void buttonClicked (juce::Button*) override;

    // The key menu's item ids.
    enum MenuItem { clearShortcut = 1, numpad1 = 2, numpad9 = 10, custom = 11 };

    flat_btn_look2 nameLook, deleteLook, keyMenuLook, keyLabelLook;
    juce::String soundName;
    std::unique_ptr<juce::TextButton> keyMenuButton, nameButton, keyLabelButton, deleteButton;
    HotKeyCode keyCode = 0;
    const juce::File soundFile;

private:
    void layOut (bool withKey);
    void post (const char* command, const juce::String& argument = {});
    void askToDelete();
    void showKeyMenu();
    void editHotKey (int op, const juce::String& name, int code);
};
