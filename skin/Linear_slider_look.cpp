#include "skin/Linear_slider_look.h"
#include "skin/skin_image.h"
#include "platform/system.h"

linear_image_slider_look::linear_image_slider_look (const Geometry& g)
    : geometry (g)
{
}

Linear_slider_look::Linear_slider_look()
    : linear_image_slider_look ({ "volVsliser\\", true, { 0, 6 }, 6, true, true }) {}

Linear_slider_look_v1::Linear_slider_look_v1()
    : linear_image_slider_look ({ "volHsliser\\", false, { 6, 0 }, 6, true, true }) {}

Linear_slider_look_v4::Linear_slider_look_v4()
    : linear_image_slider_look ({ "volBIGsliser\\", false, { 6, 0 }, 6, true, false }) {}

Linear_slider_look_v5::Linear_slider_look_v5()
    : linear_image_slider_look ({ "hxslider\\", false, { 0, 0 }, 27, false, false }) {}

juce::String linear_image_slider_look::thumbImage (bool enabled, bool mouseButtonDown, bool mouseOver)
{
    return ! enabled        ? "th1.png"
         : mouseButtonDown  ? "th4.png"
         : mouseOver        ? "th3.png"
                            : "th2.png";
}

int linear_image_slider_look::getSliderThumbRadius (juce::Slider&)
{
    return geometry.thumbRadius;
}

void linear_image_slider_look::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                 float sliderPos, float minSliderPos, float maxSliderPos,
                                                 juce::Slider::SliderStyle style, juce::Slider& slider)
{
    drawLinearSliderBackground (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void linear_image_slider_look::drawLinearSliderBackground (juce::Graphics& g, int, int, int, int, float, float, float,
                                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    const juce::String folder (geometry.folder);

    if (slider.isEnabled())
        skin::draw_image_at (g, skin::skin_image (folder + "2.png"), geometry.trackAt.x, geometry.trackAt.y);
    else if (geometry.trackWhenDisabled)
        skin::draw_image_at (g, skin::skin_image (folder + "1.png"), geometry.trackAt.x, geometry.trackAt.y);
}

void linear_image_slider_look::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                      float sliderPos, float minSliderPos, float maxSliderPos,
                                                      juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (geometry.traceThumb)
        platform::debug_output (juce::String::formatted ("x(%d),y(%d),w(%d),h(%d),pos(%d),min(%d),max(%d)\r\n",
                                                         x, y, width, height, (int) sliderPos,
                                                         (int) minSliderPos, (int) maxSliderPos));

    auto thumb = skin::skin_image (juce::String (geometry.folder)
                                   + thumbImage (slider.isEnabled(), slider.isMouseButtonDown(), slider.isMouseOver()));

    const int offset = (int) (sliderPos - (float) geometry.thumbRadius);   // truncated toward zero
    if (geometry.vertical)
        skin::draw_image_at (g, thumb, 0, offset);
    else
        skin::draw_image_at (g, thumb, offset, 0);
}
