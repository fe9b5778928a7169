// Pictures of the window frame and of the shared slider, knob, combo-box and switch looks.
#include "painters.h"
#include "style.h"

namespace skingen::paint
{
using namespace style;
using juce::Colour;
using juce::Path;
using juce::Rectangle;

namespace
{
    // The narrow main window; a wider title bar marks where the sound-effect side begins.
    constexpr float narrowWindowWidth = 1008.0f;

    // Hover and press plates of the small title buttons.
    void titlePlate (juce::Graphics& g, Rectangle<float> area, Colour c)
    {
        g.setColour (c);
        g.fillRoundedRectangle (area.withSizeKeepingCentre (28.0f, 24.0f), 5.0f);
    }

    void sparkle (Path& p, juce::Point<float> centre, float radius)
    {
        const float waist = radius * 0.28f;
        p.startNewSubPath (centre.x, centre.y - radius);
        p.quadraticTo (centre.x + waist, centre.y - waist, centre.x + radius, centre.y);
        p.quadraticTo (centre.x + waist, centre.y + waist, centre.x, centre.y + radius);
        p.quadraticTo (centre.x - waist, centre.y + waist, centre.x - radius, centre.y);
        p.quadraticTo (centre.x - waist, centre.y - waist, centre.x, centre.y - radius);
        p.closeSubPath();
    }

    // Thin marks beside or below a track, one per step of the slider's range.
    void marks (juce::Graphics& g, int count, juce::Point<float> first, juce::Point<float> last,
                juce::Point<float> along, bool enabled)
    {
        g.setColour (enabled ? colour::lineOver : colour::faceOff.brighter (0.2f));
        for (int i = 0; i < count; ++i)
        {
            auto p = first + (last - first) * ((float) i / (float) (count - 1));
            g.drawLine ({ p, p + along }, 1.0f);
        }
    }
}

void titleBar (juce::Graphics& g, const Face& f)
{
    const auto r = f.area;
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff272e38), 0.0f, Colour (0xff191d23), r.getHeight()));
    g.fillRect (r);
    g.setColour (Colour (0xff353d49));
    g.fillRect (r.withHeight (1.0f));
    g.setColour (Colour (0xff0b0e11));
    g.fillRect (r.withTop (r.getBottom() - 1.0f));

    // An accent line that fades out to the right.
    g.setGradientFill (juce::ColourGradient::horizontal (colour::accent.withAlpha (0.9f), 0.0f,
                                                         colour::accent.withAlpha (0.0f), 420.0f));
    g.fillRect (r.withTop (r.getBottom() - 2.0f).withHeight (1.0f).withWidth (420.0f));

    // Badge with the microphone, then the program's name.
    auto badge = Rectangle<float> (10.0f, 6.0f, 22.0f, 22.0f);
    g.setGradientFill (juce::ColourGradient (colour::accentHi, badge.getX(), badge.getY(),
                                             colour::accentLo, badge.getRight(), badge.getBottom(), false));
    g.fillRoundedRectangle (badge, 5.0f);
    microphone (g, badge.reduced (4.0f, 3.5f), Colour (0xff0b1114), 1.6f);

    label (g, f.text, { 40.0f, 0.0f, 300.0f, r.getHeight() - 1.0f }, colour::text, 15.0f,
          juce::Justification::centredLeft);

    if (r.getWidth() > narrowWindowWidth)
    {
        auto grad = juce::ColourGradient::vertical (colour::line.withAlpha (0.0f), 6.0f,
                                                    colour::line.withAlpha (0.0f), r.getHeight() - 6.0f);
        grad.addColour (0.5, colour::line);
        g.setGradientFill (grad);
        g.fillRect (narrowWindowWidth - 1.0f, 6.0f, 1.0f, r.getHeight() - 12.0f);
    }
}

void closeButton (juce::Graphics& g, const Face& f)
{
    const auto centre = f.area.getCentre();
    Colour ink = colour::textDim;
    if (f.state == State::over)  { titlePlate (g, f.area, colour::danger);     ink = juce::Colours::white; }
    if (f.state == State::down)  { titlePlate (g, f.area, colour::dangerDown); ink = Colour (0xfff3d6d7); }

    Path cross;
    const float s = 5.0f;
    cross.startNewSubPath (centre.x - s, centre.y - s);  cross.lineTo (centre.x + s, centre.y + s);
    cross.startNewSubPath (centre.x + s, centre.y - s);  cross.lineTo (centre.x - s, centre.y + s);
    stroke (g, cross, ink, 1.7f);
}

void effectsButton (juce::Graphics& g, const Face& f)
{
    Colour ink = colour::textDim;
    if (f.state == State::over)  { titlePlate (g, f.area, colour::surfaceOver); ink = colour::accentHi; }
    if (f.state == State::down)  { titlePlate (g, f.area, colour::accentLo);    ink = juce::Colours::white; }

    const auto centre = f.area.getCentre();
    Path stars;
    sparkle (stars, centre.translated (-1.5f, 1.5f), 7.0f);
    sparkle (stars, centre.translated (6.0f, -6.0f), 3.2f);
    g.setColour (ink);
    g.fillPath (stars);
}

void updateButton (juce::Graphics& g, const Face& f)
{
    auto pill = f.area.withSizeKeepingCentre (f.area.getWidth() - 8.0f, 24.0f);
    const bool over = f.state == State::over;

    g.setColour (over ? colour::accent : colour::accent.withAlpha (0.08f));
    g.fillRoundedRectangle (pill, 12.0f);
    g.setColour (over ? colour::accentHi : colour::accent.withAlpha (0.75f));
    g.drawRoundedRectangle (pill.reduced (0.5f), 11.5f, 1.0f);

    const Colour ink = over ? Colour (0xff0b1114) : colour::accentHi;

    // An upward arrow in front of the text.
    auto icon = Rectangle<float> (pill.getX() + 10.0f, pill.getCentreY() - 6.0f, 10.0f, 12.0f);
    Path arrow;
    arrow.startNewSubPath (icon.getCentreX(), icon.getBottom());
    arrow.lineTo (icon.getCentreX(), icon.getY());
    arrow.startNewSubPath (icon.getX(), icon.getY() + 4.5f);
    arrow.lineTo (icon.getCentreX(), icon.getY());
    arrow.lineTo (icon.getRight(), icon.getY() + 4.5f);
    stroke (g, arrow, ink, 1.6f);

    label (g, f.text, pill.withLeft (icon.getRight() + 3.0f).withTrimmedRight (8.0f), ink, 13.0f);
}

void levelTrack (juce::Graphics& g, const Face& f)
{
    const bool enabled = f.state != State::disabled;
    const auto r = f.area;
    groove (g, r.withSizeKeepingCentre (4.0f, r.getHeight()), enabled);
    // The thumb centre runs over the whole height: level 8 at the top, 0 at the bottom.
    marks (g, 9, { 0.0f, 0.5f }, { 0.0f, r.getHeight() - 0.5f }, { 2.5f, 0.0f }, enabled);
    marks (g, 9, { r.getWidth() - 2.5f, 0.5f }, { r.getWidth() - 2.5f, r.getHeight() - 0.5f }, { 2.5f, 0.0f }, enabled);
}

void plainTrack (juce::Graphics& g, const Face& f)
{
    groove (g, f.area.withSizeKeepingCentre (f.area.getWidth(), 4.0f), f.state != State::disabled);
}

void brightnessTrack (juce::Graphics& g, const Face& f)
{
    auto bar = f.area.withSizeKeepingCentre (f.area.getWidth(), 6.0f);
    if (f.state == State::disabled)
    {
        groove (g, bar, false);
        return;
    }
    g.setGradientFill (juce::ColourGradient::horizontal (Colour (0xff242931), bar.getX(),
                                                         Colour (0xfffff1cf), bar.getRight()));
    g.fillRoundedRectangle (bar, 3.0f);
    g.setColour (colour::line);
    g.drawRoundedRectangle (bar.reduced (0.5f), 2.5f, 1.0f);
}

void eqTrack (juce::Graphics& g, const Face& f)
{
    // The thumb is 54 wide, so its centre runs from x 27 to the width minus 27.
    const float first = 27.0f, last = f.area.getWidth() - 27.0f, y = f.area.getCentreY();
    groove (g, { first - 3.0f, y - 2.0f, last - first + 6.0f, 4.0f }, true);
    marks (g, 16, { first, y + 9.0f }, { last, y + 9.0f }, { 0.0f, 4.0f }, true);
    marks (g, 2,  { first, y + 9.0f }, { last, y + 9.0f }, { 0.0f, 7.0f }, true);
}

void roundThumb (juce::Graphics& g, const Face& f)
{
    style::roundThumb (g, f.area, f.state);
}

void faderThumb (juce::Graphics& g, const Face& f)
{
    auto cap = f.area.withSizeKeepingCentre (18.0f, 30.0f);
    buttonFace (g, cap, f.state == State::on ? State::normal : f.state, 4.0f);

    const Colour grip = f.state == State::disabled ? colour::textOff
                      : f.state == State::normal   ? colour::accent
                                                   : colour::accentHi;
    g.setColour (grip);
    g.fillRoundedRectangle (cap.withSizeKeepingCentre (12.0f, 2.0f), 1.0f);
    g.setColour (grip.withAlpha (0.35f));
    g.fillRect (cap.withSizeKeepingCentre (8.0f, 1.0f).translated (0.0f, -5.0f));
    g.fillRect (cap.withSizeKeepingCentre (8.0f, 1.0f).translated (0.0f, 5.0f));
}

void knob (juce::Graphics& g, const Face& f)
{
    // The pointer turns about a point 5 pixels below the middle of an 80 × 87 knob.
    const juce::Point<float> centre (f.area.getCentreX(), f.area.getCentreY() + 5.0f);
    const float radius = 27.0f;

    // Scale: the pointer sweeps 95 % of JUCE's default range (1.2 pi to 2.8 pi).
    const float start = juce::MathConstants<float>::pi * 1.2f;
    const float sweep = juce::MathConstants<float>::pi * 1.6f * 0.95f;
    for (int i = 0; i <= 10; ++i)
    {
        const float a = start + sweep * (float) i / 10.0f;
        auto dir = juce::Point<float> (std::sin (a), -std::cos (a));
        g.setColour (i == 0 || i == 10 ? colour::textDim : colour::lineOver);
        g.drawLine ({ centre + dir * (radius + 3.0f), centre + dir * (radius + 6.5f) }, 1.5f);
    }

    auto disc = Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setColour (Colour (0x66000000));
    g.fillEllipse (disc.translated (0.0f, 1.5f).expanded (1.0f));
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff3b4450), disc.getY(), Colour (0xff1e232a), disc.getBottom()));
    g.fillEllipse (disc);
    g.setColour (colour::line);
    g.drawEllipse (disc.reduced (0.5f), 1.0f);
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff2a313a), disc.getY(), Colour (0xff232931), disc.getBottom()));
    g.fillEllipse (disc.reduced (6.0f));
}

void knobPointer (juce::Graphics& g, const Face&)
{
    // The look turns this picture about (3, 0) by the knob angle plus 3.3 radians; a
    // line leaving (3, 0) at 3.3 - pi radians from straight down thus points at the angle.
    const float tilt = 3.3f - juce::MathConstants<float>::pi;
    const juce::Point<float> pivot (3.0f, 0.0f), dir (std::sin (tilt), std::cos (tilt));
    Path needle;
    needle.startNewSubPath (pivot + dir * 11.0f);
    needle.lineTo (pivot + dir * 22.0f);
    stroke (g, needle, colour::accentHi, 3.0f);
}

void comboBox (juce::Graphics& g, const Face& f)
{
    g.fillAll (colour::page);   // a JPEG: the corners show the page behind
    auto box = f.area.reduced (0.5f);

    Colour fill = colour::surface, border = colour::line, arrow = colour::textDim;
    if (f.state == State::over)     { border = colour::lineOver; arrow = colour::text; }
    if (f.state == State::down)     { border = colour::accent;   arrow = colour::accentHi; fill = colour::surfaceDown; }
    if (f.state == State::disabled) { fill = colour::faceOff;    border = colour::faceOff.brighter (0.12f); arrow = colour::textOff; }

    g.setColour (fill);
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (border);
    g.drawRoundedRectangle (box, 5.0f, 1.0f);

    // A chevron in the button part on the right, pointing up while the list is open.
    const auto c = juce::Point<float> (f.area.getRight() - 16.0f, f.area.getCentreY());
    const float dy = f.state == State::down ? -2.5f : 2.5f;
    Path chevron;
    chevron.startNewSubPath (c.x - 5.0f, c.y - dy);
    chevron.lineTo (c.x, c.y + dy);
    chevron.lineTo (c.x + 5.0f, c.y - dy);
    stroke (g, chevron, arrow, 1.6f);
}

void switchToggle (juce::Graphics& g, const Face& f)
{
    const bool on = f.state == State::on;
    auto track = f.area.withSizeKeepingCentre (f.area.getWidth() - 2.0f, f.area.getHeight() - 2.0f);
    const float r = track.getHeight() * 0.5f;
    g.setColour (on ? colour::accent : colour::surface);
    g.fillRoundedRectangle (track, r);
    g.setColour (on ? colour::accentHi : colour::line);
    g.drawRoundedRectangle (track.reduced (0.5f), r - 0.5f, 1.0f);

    auto knobArea = track.reduced (3.0f).withWidth (track.getHeight() - 6.0f);
    if (on)
        knobArea.setX (track.getRight() - 3.0f - knobArea.getWidth());
    g.setColour (on ? juce::Colours::white : colour::textDim);
    g.fillEllipse (knobArea);
}

void appIcon (juce::Graphics& g, const Face& f)
{
    auto r = f.area.reduced (1.0f);
    g.setGradientFill (juce::ColourGradient (colour::accentHi, r.getX(), r.getY(),
                                             colour::accentLo, r.getRight(), r.getBottom(), false));
    g.fillRoundedRectangle (r, r.getWidth() * 0.22f);
    microphone (g, r.reduced (r.getWidth() * 0.2f, r.getHeight() * 0.14f), Colour (0xff0b1114),
                r.getWidth() * 0.075f);
}
}
