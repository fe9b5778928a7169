#include "skin/rotate_slider_look.h"
#include "skin/skin_image.h"

juce::String rotate_slider_look::knobImage()
{
    return juce::CharPointer_UTF8 ("\\img\\音量开关\\80x87\\11音量开关80X87.png");
}

juce::String rotate_slider_look::pointerImage()
{
    return juce::CharPointer_UTF8 ("\\img\\音量开关\\80x87\\指针80x87.png");
}

float rotate_slider_look::pointerAngle (float proportion, float startAngle, float endAngle)
{
    const float range = endAngle - startAngle;
    return (float) (startAngle + ((double) proportion * 0.95) * range);
}

juce::AffineTransform rotate_slider_look::pointerTransform (float angle, float centreX, float centreY)
{
    // The pointer picture turns about its point (3, 0), which sits 5 pixels below the centre.
    return juce::AffineTransform::rotation ((float) (angle + 3.3), 3.0f, 0.0f)
               .translated (centreX - 3.0f, centreY + 5.0f);
}

void rotate_slider_look::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                           float sliderPosProportional, float rotaryStartAngle,
                                           float rotaryEndAngle, juce::Slider&)
{
    const float centreX = (float) x + (float) width * 0.5f;
    const float centreY = (float) y + (float) height * 0.5f;
    const float angle = pointerAngle (sliderPosProportional, rotaryStartAngle, rotaryEndAngle);

    auto knob = skin::program_image (knobImage());
    if (knob.isValid())
        g.drawImage (knob, 0, 0, 80, 80, 0, 0, 80, 80);

    auto pointer = skin::program_image (pointerImage());
    if (pointer.isValid())
        g.drawImageTransformed (pointer, pointerTransform (angle, centreX, centreY));
}
