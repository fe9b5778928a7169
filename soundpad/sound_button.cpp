#include "soundpad/sound_button.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "device/device_notices.h"
#include "soundpad/HotKeyDialog.h"
#include "soundpad/enum_panel.h"

namespace
{
    juce::String text (const char* chinese, const char* english)
    {
        return english_ui == 1 ? juce::String (english) : juce::String::fromUTF8 (chinese);
    }

    void set_images (flat_btn_look2& look, const juce::String& folder)
    {
        look.setImages (folder + "\\3.png", folder + "\\4.png", folder + "\\1.png", folder + "\\1.png");
    }

    void make_text_white (juce::TextButton& button)
    {
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffffffff));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffffffff));
    }
}

sound_button::sound_button (const juce::String& name, int code, const juce::File& file)
    : soundName (name), keyCode (code), soundFile (file)
{
    setSize (92, 34);
    set_images (nameLook, "tx");
    set_images (deleteLook, "txdel");
    set_images (keyMenuLook, "txdown");
    set_images (keyLabelLook, "tx");

    nameButton = std::make_unique<juce::TextButton> (name);
    nameButton->setButtonText (name);
    make_text_white (*nameButton);
    nameButton->addListener (this);
    nameButton->setLookAndFeel (&nameLook);
    addAndMakeVisible (*nameButton);

    deleteButton = std::make_unique<juce::TextButton>();
    deleteButton->setBounds (71, 0, 21, 17);
    deleteButton->setLookAndFeel (&deleteLook);
    addAndMakeVisible (*deleteButton);
    deleteButton->addListener (this);

    keyMenuButton = std::make_unique<juce::TextButton>();
    keyMenuButton->addListener (this);
    keyMenuButton->setBounds (71, 17, 21, 17);
    keyMenuButton->setLookAndFeel (&keyMenuLook);
    addAndMakeVisible (*keyMenuButton);

    keyLabelButton = std::make_unique<juce::TextButton>();
    keyLabelButton->addListener (this);
    make_text_white (*keyLabelButton);
    keyLabelButton->setLookAndFeel (&keyLabelLook);
    if (keyCode != 0)
        keyLabelButton->setButtonText (hot_key::button_text (keyCode, english_ui == 1));
    addAndMakeVisible (*keyLabelButton);

    layOut (keyCode != 0);
}

sound_button::~sound_button()
{
    deleteButton.reset();
    keyLabelButton.reset();
    nameButton.reset();
    keyMenuButton.reset();
}

void sound_button::layOut (bool withKey)
{
    nameButton->setBounds (0, 0, 71, withKey ? 17 : 34);
    keyLabelButton->setBounds (0, 17, 71, withKey ? 17 : 0);
}

void sound_button::updateHotKeyLabel()
{
    layOut (keyCode != 0);
    if (keyCode != 0)
        keyLabelButton->setButtonText (hot_key::button_text (keyCode, english_ui == 1));
}

void sound_button::post (const char* command, const juce::String& argument)
{
    if (auto* pad = dynamic_cast<juce::MessageListener*> (getParentComponent()))
        post_my_message (*pad, command, argument);
}

void sound_button::editHotKey (int op, const juce::String& name, int code)
{
    if (auto* pad = dynamic_cast<enum_panel*> (getParentComponent()))
        pad->editHotKey (op, name, code);
}

void sound_button::buttonClicked (juce::Button* b)
{
    if (b == deleteButton.get())
        askToDelete();
    else if (b == nameButton.get() || b == keyLabelButton.get())
        post (my_message_commands::play, nameButton->getButtonText());
    else if (b == keyMenuButton.get())
        showKeyMenu();
}

void sound_button::askToDelete()
{
    // Posted messages and hot keys are handled while the box is open; should the grid be
    // rebuilt meanwhile, this button is gone when it closes.
    juce::Component::SafePointer<sound_button> self (this);
    int answer = 0;
    {
        const device_notices::ScopedOwnAlertWindows ownWindows;
        answer = juce::AlertWindow::showYesNoCancelBox (juce::MessageBoxIconType::InfoIcon,
                                                        text ("提示", "Tip"),
                                                        text ("确认删除此特效声吗?", "Confirm to delete this sound effect?"),
                                                        {}, {}, {}, nullptr, nullptr);
    }
    if (self == nullptr || answer != 1)
        return;

    // The file this button was made for, wherever it lies and whatever its extension. The
    // hot-key map keeps any key bound to the name.
    soundFile.deleteFile();
    post (my_message_commands::reloadAllSounds);
}

void sound_button::showKeyMenu()
{
    juce::PopupMenu menu;
    menu.addItem (clearShortcut, text ("清除快捷键", "Clear Shortcut"));
    for (int digit = 1; digit <= 9; ++digit)
        menu.addItem (numpad1 + digit - 1, text ("小键盘 ", "Numpad ") + juce::String (digit));
    menu.addItem (custom, text ("自定义...", "Custom..."));

    juce::Component::SafePointer<sound_button> self (this);
    auto p = nameButton->getScreenPosition();
    auto id = menu.showAt ({ p.x, p.y + 30, 1, 1 });
    if (self == nullptr)
        return;
    auto name = nameButton->getButtonText();

    if (id == clearShortcut)
    {
        layOut (false);
        if (keyCode != 0)
        {
            editHotKey (2, {}, keyCode);
            keyCode = 0;
        }
    }
    else if (id >= numpad1 && id <= numpad9)
    {
        layOut (false);
        post (my_message_commands::stopSoundThread);
        if (keyCode != 0)
            editHotKey (2, {}, keyCode);
        keyCode = hot_key::keypad_digit (id - numpad1 + 1);
        editHotKey (1, name, keyCode);
        post (my_message_commands::startSoundThread);
        post (my_message_commands::refreshButtons);
    }
    else if (id == custom)
    {
        post (my_message_commands::stopSoundThread);
        auto dialog = std::make_unique<HotKeyDialog>();
        dialog->setTopLeftPosition (p.x, p.y + 30);
        auto result = dialog->runModalLoop();
        dialog.reset();
        if (self == nullptr)
            return;
        if (result != 0)
        {
            editHotKey (2, name, keyCode);
            keyCode = result;
            auto keyText = hot_key::button_text (result, english_ui == 1);
            layOut (true);
            editHotKey (1, name, result);
            keyLabelButton->setButtonText (keyText);
        }
        post (my_message_commands::startSoundThread);
        post (my_message_commands::refreshButtons);
    }
}
