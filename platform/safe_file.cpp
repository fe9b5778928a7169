#include "platform/safe_file.h"

namespace platform
{
bool replace_file_safely (const juce::File& file, const juce::String& utf8Text)
{
    return replace_file_safely (file, utf8Text.toRawUTF8(), utf8Text.getNumBytesAsUTF8());
}

bool copy_file_safely (const juce::File& source, const juce::File& target)
{
    juce::FileInputStream in (source);
    if (in.failedToOpen() || ! source.existsAsFile())
        return false;

    // Streamed into a temporary sibling of the target, so a sound of any size is never held in
    // memory, and the target is touched only by the final rename.
    auto size = in.getTotalLength();
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temp.getFile());
        if (out.failedToOpen() || out.writeFromInputStream (in, -1) != size)
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    // The stream's flush does not report a short write (a full disk); the size does.
    if (temp.getFile().getSize() != size)
        return false;
    return temp.overwriteTargetFileWithTemporary();
}
}
