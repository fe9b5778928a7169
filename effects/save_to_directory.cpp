#include "effects/save_to_directory.h"
#include "effects/effect_save_rules.h"
#include "core/process_globals.h"
#include "platform/paths.h"

namespace
{
    juce::String text (const char* chinese, const char* english)
    {
        return english_ui == 1 ? juce::String (english) : juce::String::fromUTF8 (chinese);
    }

    void showTip (const char* chinese, const char* english)
    {
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::InfoIcon, text ("提示", "Tip"), text (chinese, english));
    }
}

save_to_directory::save_to_directory (juce::String* resultText)
    : result (resultText)
{
    categoryCaption.setText (text ("Category :", "Type:"), juce::dontSendNotification);
    categoryCaption.setBounds (5, 5, 50, 30);
    addAndMakeVisible (categoryCaption);

    // Every sub-folder of the effect folder is a category, hidden ones too, in the order the
    // folder lists them.
    categoryBox.setBounds (55, 5, 120, 30);
    const auto folders = platform::program_folder().getChildFile ("effect").findChildFiles (juce::File::findDirectories, false, "*");
    for (int i = 0; i < folders.size(); ++i)
        categoryBox.addItem (folders.getReference (i).getFileName(), i + 3);
    if (categoryBox.getNumItems() > 0)
        categoryBox.setSelectedItemIndex (0, juce::dontSendNotification);
    addAndMakeVisible (categoryBox);

    nameCaption.setText (text ("名称:", "Name:"), juce::dontSendNotification);
    nameCaption.setBounds (5, 40, 50, 30);
    addAndMakeVisible (nameCaption);

    nameField.setBounds (55, 40, 120, 30);
    nameField.setColour (juce::TextEditor::outlineColourId, juce::Colours::blue);
    addAndMakeVisible (nameField);

    addButton.setButtonText (text ("确定添加", "ADD"));
    addButton.setBounds (5, 75, 170, 30);
    addAndMakeVisible (addButton);
    addButton.addListener (this);

    setSize (200, 130);
}

save_to_directory::~save_to_directory()
{
    addButton.removeListener (this);
}

void save_to_directory::endDialog()
{
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->exitModalState (1);
}

void save_to_directory::buttonClicked (juce::Button* button)
{
    if (button != &addButton || result == nullptr)
        return;

    result->clear();

    if (categoryBox.getNumItems() == 0)
    {
        showTip ("还没有创建类别, 请到列表界面,创建类别,然后再保存!",
                 "No category has been created yet. Please go to the list page to create a category before saving!");
        endDialog();
        return;
    }

    const auto category = categoryBox.getItemText (categoryBox.getSelectedItemIndex());
    const auto name = nameField.getText();

    // Blank, or not a name a file can have: the user may correct it.
    if (! effect_save::isValidName (name))
    {
        showTip ("请输入有效的名称!", "Please enter a valid name!");
        return;
    }

    *result += effect_save::relativePath (category, name);
    endDialog();
}

//==============================================================================
save_to_directory_window::save_to_directory_window (juce::String* result)
    : DocumentWindow (juce::String::fromUTF8 ("保存音效"), juce::Colours::white, DocumentWindow::closeButton, true)
{
    setTitleBarHeight (34);
    setContentOwned (new save_to_directory (result), true);
}

void save_to_directory_window::closeButtonPressed()
{
    exitModalState (1);
}

save_to_directory& save_to_directory_window::getContent()
{
    return *static_cast<save_to_directory*> (getContentComponent());
}
