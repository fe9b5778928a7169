// The skin images of the sound-effect pad (soundpad/): the sound buttons' parts (only 1, 3
// and 4 are drawn: normal, under the mouse, pressed) and the import button (1 disabled,
// 2 normal, 3 under the mouse, 4 on). The hot-key toggles use the main page's "on\" and
// "off\"; the volume slider "volHsliser\" (the looks' table); the panel's background is the
// right-hand part of "PANEL\bk1.jpg".
#include "sound_pad_painters.h"

namespace skingen
{
namespace
{
using S = State;

const SkinImage rows[] =
{
    // name                 w   h   painter               state        Chinese     English
    { "tx\\1.png",         71, 34, paint::soundTile,     S::normal,   nullptr,    nullptr },
    { "tx\\3.png",         71, 34, paint::soundTile,     S::over,     nullptr,    nullptr },
    { "tx\\4.png",         71, 34, paint::soundTile,     S::down,     nullptr,    nullptr },
    { "txdel\\1.png",      21, 17, paint::soundDelete,   S::normal,   nullptr,    nullptr },
    { "txdel\\3.png",      21, 17, paint::soundDelete,   S::over,     nullptr,    nullptr },
    { "txdel\\4.png",      21, 17, paint::soundDelete,   S::down,     nullptr,    nullptr },
    { "txdown\\1.png",     21, 17, paint::soundKeyMenu,  S::normal,   nullptr,    nullptr },
    { "txdown\\3.png",     21, 17, paint::soundKeyMenu,  S::over,     nullptr,    nullptr },
    { "txdown\\4.png",     21, 17, paint::soundKeyMenu,  S::down,     nullptr,    nullptr },
    { "import\\1.png",     98, 30, paint::importButton,  S::disabled, "导入音效", "Import" },
    { "import\\2.png",     98, 30, paint::importButton,  S::normal,   "导入音效", "Import" },
    { "import\\3.png",     98, 30, paint::importButton,  S::over,     "导入音效", "Import" },
    { "import\\4.png",     98, 30, paint::importButton,  S::on,       "导入音效", "Import" },
};

const SkinTable table ("sound pad", rows);
}
}
