// The skin image of the effect page (the graph page): its background, under the editor,
// the page's three buttons and the plug-in list's column.
#include "effects_painters.h"

namespace skingen
{
namespace
{
using S = State;

const SkinImage rows[] =
{
    // name                                       w     h   painter               state        Chinese            English

    // The page, 600 × 765: the tool strip (0, 0, 450, 30), the editor's surface below it and
    // the plug-in list's column from x 450.
    { "PANEL\\effect_made600-765.jpg",          600, 765, paint::effectPage,    S::normal,   "音效制作|从右侧列表拖入插件，在引脚之间拖动即可连接", "Effect maker|Drag plug-ins in from the list; drag from pin to pin to connect" },
};

const SkinTable table ("effects", rows);
}
}
