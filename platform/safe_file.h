#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // The largest settings file (set.ini, the application properties) the panel reads.
    // Anything bigger is not a file the panel wrote, and reading it would hold up the start.
    constexpr size_t maxSettingsFileBytes = 16 * 1024 * 1024;

    // What is found at a path that the panel means to read as a file of its own.
    enum class FileKind
    {
        missing,   // nothing there (or a link to nothing)
        regular,   // a regular file (links followed) of at most the size asked for
        refused    // anything else: a FIFO, a device, a folder, a bigger or unreadable file
    };

    // Looks at a path without opening what is there (a FIFO would block, a device might act).
    FileKind file_kind (const juce::File& file, size_t maxBytes);

    // Reads a whole file only when it is a regular file of at most maxBytes; `bytes` holds
    // it then, and is empty otherwise. Never blocks on a FIFO, never reads a device.
    FileKind read_regular_file (const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes);

    // Replaces a file's bytes so a failed write (full disk, no rights) leaves the old file
    // whole, as JUCE's own replaceWith* (which ignore write errors) do not. A read-only file
    // is not written. On Linux a symbolic link's target is written and the link stays, the
    // file keeps its owner, group and permissions (a new file gets the usual ones), and
    // anything but a regular file is never replaced; on Windows ReplaceFile keeps the old
    // file's attributes and security. False when anything failed.
    bool replace_file_safely (const juce::File& file, const void* data, size_t size);
    bool replace_file_safely (const juce::File& file, const juce::String& utf8Text);

    // True when both paths reach one and the same file on disk (links, a second name of a
    // folder, letter case on Windows); false when either is missing.
    bool same_file (const juce::File& a, const juce::File& b);

    // Gives a file a new name in the same folder, replacing what had that name in one step
    // (rename; MoveFileExW with MOVEFILE_REPLACE_EXISTING), where JUCE's moveFileTo deletes
    // the old file first. False when it failed; both files are then as they were.
    bool move_file_over (const juce::File& from, const juce::File& to);

    // Copies a file the same way: into a temporary file in the target's folder, then renamed
    // over the target. JUCE's copyFileTo deletes the target first, so a failed copy (or a
    // source that is the target under another spelling) loses it. False when it failed;
    // the target is then as it was.
    bool copy_file_safely (const juce::File& source, const juce::File& target);
}
