#include "core/layout_table.h"

namespace
{
    LayoutTable makeTable (std::initializer_list<int> pluginListBounds)
    {
        LayoutTable t;
        int i = 466;
        for (auto v : pluginListBounds)
            t.entries[i++] = v;
        return t;
    }
}

const LayoutTable& LayoutTable::small()
{
    static const LayoutTable t = makeTable ({ 450, 0, 150, 516,   0, 80, 150, 436 });
    return t;
}

const LayoutTable& LayoutTable::normal()
{
    static const LayoutTable t = makeTable ({ 450, 0, 150, 715,   0, 80, 150, 600 });
    return t;
}

Layout choose_layout (int pmode, int dpi)
{
    if (pmode == 1)
        return Layout::small;
    if (pmode != 2 && dpi * 100 >= 12096)
        return Layout::small;
    return Layout::normal;
}
