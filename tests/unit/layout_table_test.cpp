#include <gtest/gtest.h>
#include "core/layout_table.h"
#include "core/process_globals.h"

TEST (LayoutChoice, PmodeAndDensity)
{
    struct Case { int pmode, dpi; Layout expected; };
    const Case cases[] = {
        { 1, 96,  Layout::small },  { 1, 144, Layout::small },
        { 2, 96,  Layout::normal }, { 2, 144, Layout::normal },
        { 0, 120, Layout::normal }, { 0, 121, Layout::small }, { 0, 144, Layout::small },
        { 3, 120, Layout::normal }, { 3, 121, Layout::small },
    };
    for (auto& c : cases)
        EXPECT_EQ (choose_layout (c.pmode, c.dpi), c.expected) << "pmode " << c.pmode << " dpi " << c.dpi;
}

TEST (LayoutChoice, TablesHoldThePluginListBounds)
{
    EXPECT_EQ (LayoutTable::small().bounds (466), juce::Rectangle<int> (450, 0, 150, 516));
    EXPECT_EQ (LayoutTable::small().bounds (470), juce::Rectangle<int> (0, 80, 150, 436));
    EXPECT_EQ (LayoutTable::normal().bounds (466), juce::Rectangle<int> (450, 0, 150, 715));
    EXPECT_EQ (LayoutTable::normal().bounds (470), juce::Rectangle<int> (0, 80, 150, 600));
}
