// The skin images of the window frame: the title bar and its buttons, and the tray icon.
#include "painters.h"

namespace skingen
{
namespace
{
using S = State;

const SkinImage rows[] =
{
    // name                                       w     h   painter               state        Chinese            English

    // Window title bar: wide (with the sound-effect panel) and narrow.
    { "PANEL\\title.jpg",                       1390,  34, paint::titleBar,      S::normal,   "塔沃控制面板",     "tarvoPanel" },
    { "PANEL\\title1.jpg",                      1008,  34, paint::titleBar,      S::normal,   "塔沃控制面板",     "tarvoPanel" },
    // Title buttons: close, effects (the minimise slot), update (the maximise slot).
    { "title\\off\\1.png",                        30,  34, paint::closeButton,   S::normal,   nullptr,           nullptr },
    { "title\\off\\3.png",                        30,  34, paint::closeButton,   S::over,     nullptr,           nullptr },
    { "title\\off\\4.png",                        30,  34, paint::closeButton,   S::down,     nullptr,           nullptr },
    { "title\\texiao\\1.png",                     30,  34, paint::effectsButton, S::normal,   nullptr,           nullptr },
    { "title\\texiao\\3.png",                     30,  34, paint::effectsButton, S::over,     nullptr,           nullptr },
    { "title\\texiao\\4.png",                     30,  34, paint::effectsButton, S::down,     nullptr,           nullptr },
    { "title\\update\\3.png",                     94,  34, paint::updateButton,  S::over,     "固件更新",         "Update" },
    { "title\\update\\4.png",                     94,  34, paint::updateButton,  S::normal,   "固件更新",         "Update" },

    // The tray icon, under the program folder itself (the same in both languages).
    { "\\icon.png",                               32,  32, paint::appIcon,       S::normal,   nullptr,           nullptr },
};

const SkinTable table ("shell", rows);
}
}
