// Every image of the generated skin, one row each. A page that needs pictures adds its
// rows here (and, for a new kind of picture, a painter in painters.h); nothing else
// changes. Names are the ones the looks and pages ask for, sizes those of the controls.
#include "painters.h"

namespace skingen
{
using S = State;

const SkinImage skinImages[] =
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

    // Level sliders of the main page: 12 × 120, track drawn at (0, 6).
    { "volVsliser\\1.png",                        12, 108, paint::levelTrack,    S::disabled, nullptr,           nullptr },
    { "volVsliser\\2.png",                        12, 108, paint::levelTrack,    S::normal,   nullptr,           nullptr },
    { "volVsliser\\th1.png",                      12,  12, paint::roundThumb,    S::disabled, nullptr,           nullptr },
    { "volVsliser\\th2.png",                      12,  12, paint::roundThumb,    S::normal,   nullptr,           nullptr },
    { "volVsliser\\th3.png",                      12,  12, paint::roundThumb,    S::over,     nullptr,           nullptr },
    { "volVsliser\\th4.png",                      12,  12, paint::roundThumb,    S::down,     nullptr,           nullptr },
    // Sound-effect volume: 120 × 12, track at (6, 0).
    { "volHsliser\\1.png",                       108,  12, paint::plainTrack,    S::disabled, nullptr,           nullptr },
    { "volHsliser\\2.png",                       108,  12, paint::plainTrack,    S::normal,   nullptr,           nullptr },
    { "volHsliser\\th1.png",                      12,  12, paint::roundThumb,    S::disabled, nullptr,           nullptr },
    { "volHsliser\\th2.png",                      12,  12, paint::roundThumb,    S::normal,   nullptr,           nullptr },
    { "volHsliser\\th3.png",                      12,  12, paint::roundThumb,    S::over,     nullptr,           nullptr },
    { "volHsliser\\th4.png",                      12,  12, paint::roundThumb,    S::down,     nullptr,           nullptr },
    // Light brightness: 444 × 12, track at (6, 0).
    { "volBIGsliser\\1.png",                     432,  12, paint::brightnessTrack, S::disabled, nullptr,         nullptr },
    { "volBIGsliser\\2.png",                     432,  12, paint::brightnessTrack, S::normal, nullptr,           nullptr },
    { "volBIGsliser\\th1.png",                    12,  12, paint::roundThumb,    S::disabled, nullptr,           nullptr },
    { "volBIGsliser\\th2.png",                    12,  12, paint::roundThumb,    S::normal,   nullptr,           nullptr },
    { "volBIGsliser\\th3.png",                    12,  12, paint::roundThumb,    S::over,     nullptr,           nullptr },
    { "volBIGsliser\\th4.png",                    12,  12, paint::roundThumb,    S::down,     nullptr,           nullptr },
    // EQ sliders: 200 × 50, thumb radius 27; no track while disabled.
    { "hxslider\\2.png",                         200,  50, paint::eqTrack,       S::normal,   nullptr,           nullptr },
    { "hxslider\\th1.png",                        54,  50, paint::faderThumb,    S::disabled, nullptr,           nullptr },
    { "hxslider\\th2.png",                        54,  50, paint::faderThumb,    S::normal,   nullptr,           nullptr },
    { "hxslider\\th3.png",                        54,  50, paint::faderThumb,    S::over,     nullptr,           nullptr },
    { "hxslider\\th4.png",                        54,  50, paint::faderThumb,    S::down,     nullptr,           nullptr },

    // The custom preset page's effect list, 230 × 30: 1 disabled, 2 normal, 3 over (never drawn), 4 open.
    { "efflist\\1.jpg",                          230,  30, paint::comboBox,      S::disabled, nullptr,           nullptr },
    { "efflist\\2.jpg",                          230,  30, paint::comboBox,      S::normal,   nullptr,           nullptr },
    { "efflist\\3.jpg",                          230,  30, paint::comboBox,      S::over,     nullptr,           nullptr },
    { "efflist\\4.jpg",                          230,  30, paint::comboBox,      S::down,     nullptr,           nullptr },

    // Pictures under the program folder itself, the same in both languages.
    { "\\icon.png",                               32,  32, paint::appIcon,       S::normal,   nullptr,           nullptr },
    { "\\img\\按钮\\按钮.png",                      44,  24, paint::switchToggle,  S::normal,   nullptr,           nullptr },
    { "\\img\\按钮\\按钮2.png",                     44,  24, paint::switchToggle,  S::on,       nullptr,           nullptr },
    { "\\img\\音量开关\\80x87\\11音量开关80X87.png",   80,  87, paint::knob,          S::normal,   nullptr,           nullptr },
    { "\\img\\音量开关\\80x87\\指针80x87.png",        12,  26, paint::knobPointer,   S::normal,   nullptr,           nullptr },

    { nullptr, 0, 0, nullptr, S::normal, nullptr, nullptr }
};
}
