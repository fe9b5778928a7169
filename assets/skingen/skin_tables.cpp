// The registry of the skin tables: each skin_table_*.cpp registers its rows at start-up.
#include "skingen.h"
#include <algorithm>

namespace skingen
{
namespace
{
    std::vector<const SkinTable*>& registry()
    {
        static std::vector<const SkinTable*> tables;
        return tables;
    }
}

SkinTable::SkinTable (const char* areaName, const SkinImage* first, size_t rowCount)
    : area (areaName), rows (first), count (rowCount)
{
    registry().push_back (this);
}

std::vector<const SkinTable*> skin_tables()
{
    auto tables = registry();
    std::sort (tables.begin(), tables.end(), [] (auto* a, auto* b) { return juce::String (a->area) < juce::String (b->area); });
    return tables;
}
}
