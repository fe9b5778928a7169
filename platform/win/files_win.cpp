#include "platform/safe_file.h"
#include <windows.h>

namespace platform
{
    bool rename_over (const juce::File& from, const juce::File& to)
    {
        return MoveFileExW (from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
}
