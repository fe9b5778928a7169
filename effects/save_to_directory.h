#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The small modal dialog that asks for a category and a name before a new effect is saved
// into the program's effect folder. It only composes "<category>/<name>.filtergraph" into
// the caller's text; the graph page saves there. Categories are the sub-folders of the
// effect folder, read once when the dialog is made.
class save_to_directory : public juce::Component,
                          public juce::Button::Listener
{
public:
    // `result` (not owned) receives the composed name, or stays empty.
    explicit save_to_directory (juce::String* result);
    ~save_to_directory() override;

    // The add button: checks the category and the name (effect_save_rules.h), tells the
    // user what is missing, and on success fills the result and ends the dialog.
    void buttonClicked (juce::Button*) override;

    juce::ComboBox& getCategoryBox() noexcept { return categoryBox; }
    juce::TextEditor& getNameField() noexcept { return nameField; }
    juce::TextButton& getAddButton() noexcept { return addButton; }

private:
    void endDialog();

    juce::ComboBox categoryBox;
    juce::TextEditor nameField;
    juce::TextButton addButton;
    juce::String* result;
    juce::Label categoryCaption, nameCaption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (save_to_directory)
};

// The dialog's window ("保存音效", white, a close button only). The caller places it, runs
// its modal loop and deletes it; closing it leaves the result as it was.
class save_to_directory_window : public juce::DocumentWindow
{
public:
    explicit save_to_directory_window (juce::String* result);

    void closeButtonPressed() override;

    save_to_directory& getContent();
};
