#include "platform/safe_file.h"

namespace platform
{
bool replace_file_safely (const juce::File& file, const void* data, size_t size)
{
    // The temporary file is deleted again by its destructor unless it replaced the target.
    juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);
    {
        // Unbuffered: each write reports a short write itself, where a buffered stream's
        // final flush would drop that result.
        juce::FileOutputStream out (temp.getFile(), 0);
        if (out.failedToOpen() || out.getPosition() != 0)
            return false;
        if (size > 0 && ! out.write (data, size))
            return false;
        out.flush();   // the data reaches the disk (fsync / FlushFileBuffers) before the swap
        if (out.getStatus().failed())
            return false;
    }
    if (temp.getFile().getSize() != (juce::int64) size)
        return false;
    // JUCE's own replacement falls back to deleting the target and copying when a rename
    // fails; a plain rename over it never leaves the target missing.
    return rename_over (temp.getFile(), file);
}

bool replace_file_safely (const juce::File& file, const juce::String& utf8Text)
{
    return replace_file_safely (file, utf8Text.toRawUTF8(), utf8Text.getNumBytesAsUTF8());
}
}
