#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // Replaces a file's bytes through a temporary file beside it, so a failed write (full
    // disk, no rights) leaves the old file whole. JUCE's own replaceWith* ignore write
    // errors. False when anything failed.
    bool replace_file_safely (const juce::File& file, const void* data, size_t size);
    bool replace_file_safely (const juce::File& file, const juce::String& utf8Text);

    // Copies a file the same way: into a temporary file in the target's folder, then renamed
    // over the target. JUCE's copyFileTo deletes the target first, so a failed copy (or a
    // source that is the target under another spelling) loses it. False when it failed;
    // the target is then as it was.
    bool copy_file_safely (const juce::File& source, const juce::File& target);
}
