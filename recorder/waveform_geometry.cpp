#include "recorder/waveform_geometry.h"

namespace waveform_geometry
{
    std::optional<juce::Rectangle<float>> play_marker (double position, juce::Range<double> visible,
                                                       int width, int height, int scrollBarHeight)
    {
        if (visible.getLength() <= 0.0)
            return std::nullopt;

        const auto x = (float) ((double) width * (position - visible.getStart()) / visible.getLength());
        return juce::Rectangle<float> (x - 0.75f, 0.0f, 1.5f, (float) (height - scrollBarHeight));
    }

    double position_at (float x, int width, juce::Range<double> visible)
    {
        if (width <= 0)
            return juce::jmax (0.0, visible.getStart());
        return juce::jmax (0.0, (double) x / (double) width * visible.getLength() + visible.getStart());
    }

    juce::Rectangle<int> take_waveform_area (juce::Rectangle<int> bounds, int scrollBarHeight)
    {
        bounds.removeFromBottom (scrollBarHeight + 4);
        return bounds.reduced (2);
    }

    double live_view_seconds (double recordedSeconds)
    {
        return juce::jmax (30.0, recordedSeconds);
    }

    juce::Range<double> wheel_range (juce::Range<double> visible, double totalLength, float deltaX)
    {
        if (totalLength <= 0.0)
            return visible;
        auto start = visible.getStart() - deltaX * (visible.getLength() / 10.0);
        start = juce::jlimit (0.0, juce::jmax (0.0, totalLength - visible.getLength()), start);
        return visible.movedToStartAt (start);
    }
}
