#include "platform/safe_file.h"

namespace platform
{
bool replace_file_safely (const juce::File& file, const juce::String& utf8Text)
{
    return replace_file_safely (file, utf8Text.toRawUTF8(), utf8Text.getNumBytesAsUTF8());
}
}
