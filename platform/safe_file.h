#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // Replaces a file's bytes through a temporary file beside it, so a failed write (full
    // disk, no rights) leaves the old file whole. JUCE's own replaceWith* ignore write
    // errors. False when anything failed.
    bool replace_file_safely (const juce::File& file, const void* data, size_t size);
    bool replace_file_safely (const juce::File& file, const juce::String& utf8Text);

    // Renames `from` over `to` in one step (rename / MoveFileExW with replacement): `to` is
    // either the old file or the new one, never missing. Both must lie in one folder or volume.
    bool rename_over (const juce::File& from, const juce::File& to);
}
