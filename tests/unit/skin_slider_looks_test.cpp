// Where the slider looks put their track and thumb pictures, and which thumb they pick.
#include "support/skin_test_support.h"
#include "skin/Linear_slider_look.h"
#include "skin/rotate_slider_look.h"

using namespace skin_test;

namespace
{
    const juce::Colour trackOn (0xff204060), trackOff (0xff602040);
    const juce::Colour thumbs[4] { juce::Colour (0xffff0000), juce::Colour (0xff00ff00),
                                   juce::Colour (0xff0000ff), juce::Colour (0xffffff00) };   // th1 .. th4

    struct SliderCase
    {
        const char* look;
        juce::Slider::SliderStyle style;
        int w, h;
        double maximum, value;
        bool enabled;
        int thumbAt;           // left (horizontal) or top (vertical) edge of the thumb
        int thumbLength;       // twice the thumb radius
        int trackAt;           // where the track picture begins along the slider
        bool trackShown;
    };

    std::unique_ptr<linear_image_slider_look> makeLook (const juce::String& name)
    {
        if (name == "Linear_slider_look")    return std::make_unique<Linear_slider_look>();
        if (name == "Linear_slider_look_v1") return std::make_unique<Linear_slider_look_v1>();
        if (name == "Linear_slider_look_v4") return std::make_unique<Linear_slider_look_v4>();
        return std::make_unique<Linear_slider_look_v5>();
    }
}

TEST (SkinSliderLooks, TrackAndThumbPlacement)
{
    const SliderCase cases[] = {
        // look                     style                             w    h    max   value enabled thumb len track shown
        { "Linear_slider_look",    juce::Slider::LinearVertical,     12, 120,    8,    8, true,    0, 12,  6, true },
        { "Linear_slider_look",    juce::Slider::LinearVertical,     12, 120,    8,    0, true,  108, 12,  6, true },
        { "Linear_slider_look",    juce::Slider::LinearVertical,     12, 120,    8,    4, false,  54, 12,  6, true },
        { "Linear_slider_look_v1", juce::Slider::LinearHorizontal,  120,  12, 1000, 1000, true,  108, 12,  6, true },
        { "Linear_slider_look_v1", juce::Slider::LinearHorizontal,  120,  12, 1000,    0, false,   0, 12,  6, true },
        { "Linear_slider_look_v4", juce::Slider::LinearHorizontal,  444,  12,    7,    7, true,  432, 12,  6, true },
        { "Linear_slider_look_v4", juce::Slider::LinearHorizontal,  444,  12,    7,    0, false,   0, 12,  6, true },
        { "Linear_slider_look_v5", juce::Slider::LinearHorizontal,  200,  50,   15,   15, true,  146, 54,  0, true },
        { "Linear_slider_look_v5", juce::Slider::LinearHorizontal,  200,  50,   15,    0, false,   0, 54,  0, false },
    };

    for (auto& c : cases)
    {
        SkinFolder folder;
        auto look = makeLook (c.look);
        const bool vertical = c.style == juce::Slider::LinearVertical;
        const int length = vertical ? c.h : c.w, thickness = vertical ? c.w : c.h;
        const int trackLength = length - c.thumbLength;

        const juce::String dir (look->geometry.folder);
        auto size = [&] (int along) { return vertical ? juce::Point<int> (thickness, along) : juce::Point<int> (along, thickness); };
        folder.writeSkin (dir + "2.png", trackOn, size (trackLength).x, size (trackLength).y);
        folder.writeSkin (dir + "1.png", trackOff, size (trackLength).x, size (trackLength).y);
        for (int i = 0; i < 4; ++i)
            folder.writeSkin (dir + "th" + juce::String (i + 1) + ".png", thumbs[i], size (c.thumbLength).x, size (c.thumbLength).y);

        juce::Slider slider;
        slider.setLookAndFeel (look.get());
        slider.setSliderStyle (c.style);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
        slider.setRange (0, c.maximum, 1);
        slider.setBounds (0, 0, c.w, c.h);
        slider.setValue (c.value, juce::dontSendNotification);
        slider.setEnabled (c.enabled);
        auto shot = slider.createComponentSnapshot (slider.getLocalBounds());
        slider.setLookAndFeel (nullptr);

        // What should be at a distance along the middle of the slider.
        auto expected = [&] (int d)
        {
            if (d >= c.thumbAt && d < c.thumbAt + c.thumbLength)
                return thumbs[c.enabled ? 1 : 0];
            if (c.trackShown && d >= c.trackAt && d < c.trackAt + trackLength)
                return c.enabled ? trackOn : trackOff;
            return juce::Colours::transparentBlack;
        };
        const auto what = std::string (c.look) + " value " + std::to_string ((int) c.value) + (c.enabled ? "" : " disabled");

        for (int d = 0; d < length; ++d)
        {
            const auto got = vertical ? shot.getPixelAt (thickness / 2, d) : shot.getPixelAt (d, thickness / 2);
            EXPECT_EQ (got, expected (d)) << what << " at " << d;
            if (got != expected (d))
                break;
        }
    }
}

TEST (SkinSliderLooks, ThumbByState)
{
    struct Row { bool enabled, down, over; const char* image; };
    const Row rows[] = {
        { false, true,  true,  "th1.png" },
        { true,  true,  true,  "th4.png" },
        { true,  true,  false, "th4.png" },
        { true,  false, true,  "th3.png" },
        { true,  false, false, "th2.png" },
    };
    for (auto& row : rows)
        EXPECT_EQ (linear_image_slider_look::thumbImage (row.enabled, row.down, row.over), row.image);
}

TEST (SkinSliderLooks, KnobTurnsThrough95PercentOfTheRange)
{
    const float start = 1.2f * juce::MathConstants<float>::pi, end = 2.8f * juce::MathConstants<float>::pi;
    EXPECT_FLOAT_EQ (rotate_slider_look::pointerAngle (0.0f, start, end), start);
    EXPECT_NEAR (rotate_slider_look::pointerAngle (1.0f, start, end), start + 0.95f * (end - start), 1e-5);

    // The pointer's pivot (3, 0) always lands 5 pixels below the centre.
    for (float angle : { 0.0f, 1.0f, 4.5f })
    {
        juce::Point<float> pivot (3.0f, 0.0f);
        pivot.applyTransform (rotate_slider_look::pointerTransform (angle, 40.0f, 43.5f));
        EXPECT_NEAR (pivot.x, 40.0f, 1e-4);
        EXPECT_NEAR (pivot.y, 48.5f, 1e-4);
    }
}

TEST (SkinSliderLooks, KnobDrawsItsPictures)
{
    SkinFolder folder;
    const juce::Colour knob (0xff304050), pointer (0xffffffff);
    folder.write (rotate_slider_look::knobImage(), knob, 90, 90);
    folder.write (rotate_slider_look::pointerImage(), pointer, 6, 30);

    // Chosen so that the pointer ends up turned by pi: it then points straight up.
    const float start = juce::MathConstants<float>::pi - 3.3f;
    rotate_slider_look look;
    juce::Slider slider;
    auto image = blank (100, 100);
    {
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, 80, 87, 0.0f, start, start + 4.0f, slider);
    }
    EXPECT_EQ (image.getPixelAt (10, 10), knob);
    EXPECT_EQ (image.getPixelAt (85, 10), juce::Colours::transparentBlack) << "only 80 x 80 of the knob is drawn";
    EXPECT_EQ (image.getPixelAt (40, 38), pointer);    // 10 above the pivot at (40, 48.5)
    EXPECT_EQ (image.getPixelAt (40, 60), knob);       // nothing below the pivot
}
