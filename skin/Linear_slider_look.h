#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The image-drawn linear sliders. Each look has a skin folder holding "2.png" (track,
// enabled), "1.png" (track, disabled) and the thumbs "th1.png" to "th4.png"; the files
// are taken from the image cache at every paint. The four looks differ only in folder,
// direction and thumb radius.
class linear_image_slider_look : public juce::LookAndFeel_V3
{
public:
    struct Geometry
    {
        const char* folder;             // under the skin folder, ends in a backslash
        bool vertical;
        juce::Point<int> trackAt;       // where the track image goes
        int thumbRadius;
        bool trackWhenDisabled;         // draw "1.png" while disabled
        bool traceThumb;                // a debugger line at every thumb paint
    };

    explicit linear_image_slider_look (const Geometry& geometry);

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;

    // The thumb picture for a slider state ("th1.png" ... "th4.png").
    static juce::String thumbImage (bool enabled, bool mouseButtonDown, bool mouseOver);

    const Geometry geometry;
};

// The main page's four level sliders (vertical).
class Linear_slider_look : public linear_image_slider_look
{
public:
    Linear_slider_look();
};

// The sound-effect volume.
class Linear_slider_look_v1 : public linear_image_slider_look
{
public:
    Linear_slider_look_v1();
};

// The light page's brightness.
class Linear_slider_look_v4 : public linear_image_slider_look
{
public:
    Linear_slider_look_v4();
};

// The EQ page's two sliders, with their wide thumb.
class Linear_slider_look_v5 : public linear_image_slider_look
{
public:
    Linear_slider_look_v5();
};
