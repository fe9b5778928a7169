#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The record page's message boxes, in the language of the interface. Each is drawn by the
// panel's own look (native alert windows are off while it is open) and blocks until closed.
namespace recorder_notices
{
    void deviceTestFailed();
    void mp3SaveFailed();
    void saveSucceeded();
    void flacSaveFailed();

    // ".mp3" was added to the chosen name and that file exists: true to overwrite it.
    bool askOverwrite();

    // The save dialog's title.
    juce::String saveDialogTitle();
}
