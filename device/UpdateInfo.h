#pragma once
#include <cstring>

// Update information from the device control library (getUpdateInfo): one number and three
// texts. Held by the device page; nothing in the panel shows it.
struct UpdateInfo
{
    int version = 0;
    char text1[20];
    char text2[20];
    char notes[1024];

    UpdateInfo() noexcept { clearTexts(); }

    void clearTexts() noexcept
    {
        std::memset (text1, 0, sizeof (text1));
        std::memset (text2, 0, sizeof (text2));
        std::memset (notes, 0, sizeof (notes));
    }
};
