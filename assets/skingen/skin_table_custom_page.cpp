// The skin images of the custom preset page: its background and its two command buttons.
// (Its list box draws efflist\, its on/off pairs on\ and off\ of the shared tables.)
#include "custom_page_painters.h"

// A table: one row a line, its columns aligned.
// clang-format off

namespace skingen
{
namespace
{
using S = State;

const SkinImage rows[] =
{
    // name                                       w     h   painter                   state        Chinese            English

    // The page, 822 × 238.
    { "PANEL\\zdy.jpg",                             822, 238, paint::customPageBackground, S::normal, "自定义音效|选择音效后立即应用到设备|自定义开关|开关 1|开关 2",
                                                                                                       "Custom presets|Choosing a preset applies it to the device|Custom switches|Switch 1|Switch 2" },

    // Buttons, 102 × 30: 1 disabled, 2 pressed, 3 normal, 4 over.
    { "refresh\\1.png",                             102,  30, paint::refreshButton,  S::disabled, "刷新列表", "Refresh" },
    { "refresh\\2.png",                             102,  30, paint::refreshButton,  S::down,     "刷新列表", "Refresh" },
    { "refresh\\3.png",                             102,  30, paint::refreshButton,  S::normal,   "刷新列表", "Refresh" },
    { "refresh\\4.png",                             102,  30, paint::refreshButton,  S::over,     "刷新列表", "Refresh" },
    { "saveSelf\\1.png",                            102,  30, paint::saveSelfButton, S::disabled, "保存到设备", "Save" },
    { "saveSelf\\2.png",                            102,  30, paint::saveSelfButton, S::down,     "保存到设备", "Save" },
    { "saveSelf\\3.png",                            102,  30, paint::saveSelfButton, S::normal,   "保存到设备", "Save" },
    { "saveSelf\\4.png",                            102,  30, paint::saveSelfButton, S::over,     "保存到设备", "Save" },
};

const SkinTable table ("custom preset page", rows);
}
}
// clang-format on
