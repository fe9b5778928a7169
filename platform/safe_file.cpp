#include "platform/safe_file.h"

namespace platform
{
namespace
{
    // Fills a temporary sibling of the target through `write`, makes sure every byte reached
    // the file, then moves it over the target.
    template <typename Writer>
    bool replace_through_temporary (const juce::File& target, juce::int64 expectedSize, Writer&& write)
    {
        juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
        {
            juce::FileOutputStream out (temp.getFile());
            if (out.failedToOpen() || ! write (out))
                return false;
            out.flush();
            if (out.getStatus().failed())
                return false;
        }
        // The stream's flush does not report a short write (a full disk); the size does.
        if (temp.getFile().getSize() != expectedSize)
            return false;
        return temp.overwriteTargetFileWithTemporary();
    }
}

bool replace_file_safely (const juce::File& file, const void* data, size_t size)
{
    return replace_through_temporary (file, (juce::int64) size, [&] (juce::FileOutputStream& out)
    {
        return size == 0 || out.write (data, size);
    });
}

bool replace_file_safely (const juce::File& file, const juce::String& utf8Text)
{
    return replace_file_safely (file, utf8Text.toRawUTF8(), utf8Text.getNumBytesAsUTF8());
}

bool copy_file_safely (const juce::File& source, const juce::File& target)
{
    juce::FileInputStream in (source);
    if (in.failedToOpen() || ! source.existsAsFile())
        return false;

    auto size = in.getTotalLength();
    return replace_through_temporary (target, size, [&] (juce::FileOutputStream& out)
    {
        return out.writeFromInputStream (in, -1) == size;
    });
}
}
