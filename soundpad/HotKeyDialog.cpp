#include "soundpad/HotKeyDialog.h"
#include "core/process_globals.h"

namespace
{
    juce::String text (const char* chinese, const char* english)
    {
        return english_ui == 1 ? juce::String (english) : juce::String::fromUTF8 (chinese);
    }
}

GetHotKeyPanel::GetHotKeyPanel()
{
    promptLabel = std::make_unique<juce::Label> (juce::String(), juce::String());
    promptLabel->setText (text ("请按快捷键...", "Please press the shortcut key..."), juce::dontSendNotification);
    promptLabel->setBounds (10, 10, 160, 30);
    addAndMakeVisible (*promptLabel);

    confirmButton = std::make_unique<juce::TextButton> (text ("确定", "Confirm"));
    confirmButton->setBounds (40, 45, 100, 30);
    confirmButton->addListener (this);
    addAndMakeVisible (*confirmButton);

    setSize (180, 80);
}

GetHotKeyPanel::~GetHotKeyPanel() = default;

void GetHotKeyPanel::buttonClicked (juce::Button* b)
{
    if (b == confirmButton.get())
        if (auto* dialog = getParentComponent())
            dialog->postCommandMessage (1);
}

HotKeyDialog::HotKeyDialog()
    : juce::DocumentWindow (juce::String::fromUTF8 ("设置快捷键"), juce::Colour (0xffffffff),
                            juce::DocumentWindow::closeButton, true)
{
    setSize (120, 60);
    setContentOwned (new GetHotKeyPanel(), true);
    addKeyListener (this);
    // The key of each press as Windows names it (JUCE's codes differ on Linux).
    keyCodes = std::make_unique<platform::KeyPressCodes> (*this);
}

HotKeyDialog::~HotKeyDialog()
{
    removeKeyListener (this);
}

GetHotKeyPanel* HotKeyDialog::panel() const
{
    return dynamic_cast<GetHotKeyPanel*> (getContentComponent());
}

bool HotKeyDialog::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto code = keyCodes->windowsKeyCode (key);
    auto modifiers = key.getModifiers().getRawFlags()
                   & (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);

    if (auto* p = panel())
        p->promptLabel->setText (hot_key::dialog_text (code, modifiers), juce::dontSendNotification);
    capturedKeyCode = hot_key::dialog_code (code, modifiers);
    return false;
}

void HotKeyDialog::handleCommandMessage (int commandId)
{
    if (commandId == 1)
    {
        resultCode = capturedKeyCode;
        exitModalState (capturedKeyCode);
    }
}

void HotKeyDialog::closeButtonPressed()
{
    exitModalState (0);
}
