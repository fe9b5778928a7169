// The skin images of the shared looks (skin/): slider tracks and thumbs, the combo box, the
// switch toggle and the knob.
#include "painters.h"

namespace skingen
{
namespace
{
using S = State;

const SkinImage rows[] =
{
    // name                                       w     h   painter               state        Chinese            English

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

    // Toggle and knob pictures under the program folder itself, the same in both languages.
    { "\\img\\按钮\\按钮.png",                      44,  24, paint::switchToggle,  S::normal,   nullptr,           nullptr },
    { "\\img\\按钮\\按钮2.png",                     44,  24, paint::switchToggle,  S::on,       nullptr,           nullptr },
    { "\\img\\音量开关\\80x87\\11音量开关80X87.png",   80,  87, paint::knob,          S::normal,   nullptr,           nullptr },
    { "\\img\\音量开关\\80x87\\指针80x87.png",        12,  26, paint::knobPointer,   S::normal,   nullptr,           nullptr },
};

const SkinTable table ("looks", rows);
}
}
