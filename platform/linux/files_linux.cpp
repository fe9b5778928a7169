#include "platform/safe_file.h"
#include <cstdio>

namespace platform
{
    bool rename_over (const juce::File& from, const juce::File& to)
    {
        return std::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
    }
}
