// Where the waveform views place the play line, what a click means, and how much the live
// view shows.
#include <gtest/gtest.h>
#include "recorder/waveform_geometry.h"

using namespace waveform_geometry;

TEST (WaveformGeometry, PlayMarkerFollowsThePositionWithinTheVisibleRange)
{
    struct Case
    {
        double position;
        juce::Range<double> visible;
        int width, height, bar;
        float x;
        float h;
    };
    const Case cases[] = {
        { 0.0, { 0.0, 20.0 }, 662, 120, 0, -0.75f, 120.0f },
        { 10.0, { 0.0, 20.0 }, 662, 120, 0, 330.25f, 120.0f },   // the middle
        { 20.0, { 0.0, 20.0 }, 662, 120, 0, 661.25f, 120.0f },
        { 15.0, { 10.0, 20.0 }, 100, 50, 10, 49.25f, 40.0f },   // a range that starts later; a bar of 10
        { 30.0, { 0.0, 20.0 }, 100, 50, 0, 149.25f, 50.0f },    // past the end: outside the view
    };
    for (auto& c : cases)
    {
        const auto marker = play_marker (c.position, c.visible, c.width, c.height, c.bar);
        ASSERT_TRUE (marker.has_value());
        EXPECT_FLOAT_EQ (marker->getX(), c.x) << c.position;
        EXPECT_FLOAT_EQ (marker->getWidth(), 1.5f);
        EXPECT_FLOAT_EQ (marker->getY(), 0.0f);
        EXPECT_FLOAT_EQ (marker->getHeight(), c.h);
    }
}

TEST (WaveformGeometry, NoMarkerOnAnEmptyRange)
{
    // Before any take the range is (0, 0): dividing by its length would place the line nowhere.
    EXPECT_FALSE (play_marker (0.0, { 0.0, 0.0 }, 662, 120, 0).has_value());
    EXPECT_FALSE (play_marker (3.0, { 5.0, 5.0 }, 662, 120, 0).has_value());
}

TEST (WaveformGeometry, ClickPositions)
{
    EXPECT_DOUBLE_EQ (position_at (331.0f, 662, { 0.0, 20.0 }), 10.0);
    EXPECT_DOUBLE_EQ (position_at (0.0f, 662, { 0.0, 20.0 }), 0.0);
    EXPECT_DOUBLE_EQ (position_at (662.0f, 662, { 0.0, 20.0 }), 20.0);
    EXPECT_DOUBLE_EQ (position_at (-40.0f, 662, { 0.0, 20.0 }), 0.0);   // a drag left of the view
    EXPECT_DOUBLE_EQ (position_at (50.0f, 100, { 10.0, 20.0 }), 15.0);
    EXPECT_DOUBLE_EQ (position_at (50.0f, 0, { 0.0, 20.0 }), 0.0);    // no width: the start
    EXPECT_DOUBLE_EQ (position_at (50.0f, 100, { 0.0, 0.0 }), 0.0);   // nothing loaded
}

TEST (WaveformGeometry, AreasAndSpans)
{
    EXPECT_EQ (take_waveform_area ({ 0, 0, 662, 120 }, 0), juce::Rectangle<int> (2, 2, 658, 112));
    EXPECT_EQ (take_waveform_area ({ 0, 0, 662, 120 }, 10), juce::Rectangle<int> (2, 2, 658, 102));

    EXPECT_DOUBLE_EQ (live_view_seconds (0.0), 30.0);
    EXPECT_DOUBLE_EQ (live_view_seconds (10.0), 30.0);
    EXPECT_DOUBLE_EQ (live_view_seconds (60.0), 60.0);

    // The wheel cannot move a range that already shows the whole take.
    EXPECT_EQ (wheel_range ({ 0.0, 20.0 }, 20.0, 1.0f), juce::Range<double> (0.0, 20.0));
    EXPECT_EQ (wheel_range ({ 0.0, 20.0 }, 20.0, -1.0f), juce::Range<double> (0.0, 20.0));
    EXPECT_EQ (wheel_range ({ 0.0, 0.0 }, 0.0, 1.0f), juce::Range<double> (0.0, 0.0));
    // Part of a longer take: a tenth of the visible length per unit, kept inside.
    EXPECT_EQ (wheel_range ({ 10.0, 20.0 }, 60.0, -1.0f), juce::Range<double> (11.0, 21.0));
    EXPECT_EQ (wheel_range ({ 10.0, 20.0 }, 60.0, 20.0f), juce::Range<double> (0.0, 10.0));
    EXPECT_EQ (wheel_range ({ 10.0, 20.0 }, 60.0, -200.0f), juce::Range<double> (50.0, 60.0));
}
