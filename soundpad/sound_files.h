#pragma once
#include <juce_graphics/juce_graphics.h>

// The sound folder and the rules of the pad's grid: which files get buttons, where the
// buttons go, which file a sound name plays, and how sounds are imported.
namespace sound_files
{
    // "\sound\" + the language folder under the program folder.
    juce::File folder();

    // Every file of the folder and its sub-folders, any extension, in the order the file
    // system lists them. Links are followed but never into a loop. A missing folder: none.
    juce::Array<juce::File> scan (const juce::File& soundFolder);

    // The name a button shows for a file: its name without extension.
    juce::String name_of (const juce::File& file);

    // Grid of three columns: button i at ((i mod 3) * 107 + 15, (i div 3) * 54 + 20), 92 x 34.
    juce::Rectangle<int> button_bounds (int index);
    inline constexpr int padWidth = 345;
    // One row more than the full rows: 74 for 0..2 files, 128 for 3..5 ...
    int pad_height (int fileCount);

    // A name from outside (the hot-key file) may only name a file directly in the sound
    // folder: one path component, no separators, no NUL, not "." or "..".
    bool is_plain_file_name (const juce::String& name);

    // A file directly in a folder, named by one path component taken literally (JUCE's
    // getChildFile would read a leading '~' as a home folder on Linux).
    juce::File child_named (const juce::File& folder, const juce::String& component);

    // The file a sound name plays: name + ".mp3" directly in the folder; no file (the
    // default File) when the name is not a plain file name.
    juce::File sound_for_name (const juce::File& soundFolder, const juce::String& name);

    // Copies a chosen file into the folder under its own name, replacing a file of that
    // name only once the copy is complete. False when the copy failed (the old file stays);
    // a missing folder is not created.
    bool import_file (const juce::File& source, const juce::File& soundFolder);
}
