#pragma once
#include <juce_graphics/juce_graphics.h>
#include <optional>

// Where the waveform views draw and what a click means, apart from any component.
namespace waveform_geometry
{
    // The play-position line for a position (seconds) within the visible range of a view of
    // the given size: 1.5 pixels wide, centred on the position, down to the scroll bar. None
    // when the range is empty (nothing to place it in).
    std::optional<juce::Rectangle<float>> play_marker (double position, juce::Range<double> visible,
                                                       int width, int height, int scrollBarHeight);

    // The position (seconds) a click at x means: proportional within the visible range, never
    // before 0. A view without width means the range's start.
    double position_at (float x, int width, juce::Range<double> visible);

    // The take view draws its waveform above the scroll bar's strip (plus 4 pixels), 2 pixels
    // in from every edge.
    juce::Rectangle<int> take_waveform_area (juce::Rectangle<int> bounds, int scrollBarHeight);

    // The live view shows at least 30 seconds: a recording grows from the left for its first
    // 30 seconds, then the whole recording is squeezed into the width.
    double live_view_seconds (double recordedSeconds);

    // The visible range after a wheel movement: moved by a tenth of the total length per unit
    // of horizontal wheel, kept within the total.
    juce::Range<double> wheel_range (juce::Range<double> visible, double totalLength, float deltaX);
}
