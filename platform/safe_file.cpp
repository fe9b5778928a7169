#include "platform/safe_file.h"

namespace platform
{
bool replace_file_safely (const juce::File& file, const void* data, size_t size)
{
    juce::TemporaryFile temp (file, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream out (temp.getFile());
        if (out.failedToOpen())
            return false;
        if (size > 0 && ! out.write (data, size))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

bool replace_file_safely (const juce::File& file, const juce::String& utf8Text)
{
    return replace_file_safely (file, utf8Text.toRawUTF8(), utf8Text.getNumBytesAsUTF8());
}
}
