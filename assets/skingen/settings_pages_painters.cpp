// Pictures of the EQ, RGB light and device information pages: their backgrounds with the
// captions, the light's mode buttons and its colour swatches. The EQ presets are drawn by
// the main page's choice buttons.
#include "settings_pages_painters.h"
#include "style.h"

namespace skingen::paint
{
using namespace style;
using juce::Colour;
using juce::Path;
using juce::Point;
using juce::Rectangle;

namespace
{
    void pageGround (juce::Graphics& g)
    {
        g.fillAll (colour::page);
    }

    // A faint horizontal rule that fades out at both ends.
    void rule (juce::Graphics& g, float x, float y, float width)
    {
        auto line = juce::ColourGradient::horizontal (colour::cardBorder.withAlpha (0.0f), x,
                                                      colour::cardBorder.withAlpha (0.0f), x + width);
        line.addColour (0.5, colour::cardBorder.brighter (0.35f));
        g.setGradientFill (line);
        g.fillRect (x, y, width, 1.0f);
    }

    //==========================================================================
    // The light modes' glyphs, each within a square in one colour.
    namespace glyph
    {
        void power (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            const auto centre = r.getCentre().translated (0.0f, r.getHeight() * 0.05f);
            const float radius = r.getWidth() * 0.38f, t = r.getWidth() * 0.1f;
            Path p;
            p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f,
                             juce::MathConstants<float>::pi * 0.22f, juce::MathConstants<float>::pi * 1.78f, true);
            p.startNewSubPath (r.getCentreX(), r.getY());
            p.lineTo (r.getCentreX(), centre.y - radius * 0.2f);
            stroke (g, p, c, t);
        }

        // A core that swells out in fading rings.
        void breath (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            const auto centre = r.getCentre();
            const float t = r.getWidth() * 0.07f;
            g.setColour (c);
            g.fillEllipse (Rectangle<float> (r.getWidth() * 0.3f, r.getWidth() * 0.3f).withCentre (centre));
            g.setColour (c.withMultipliedAlpha (0.6f));
            g.drawEllipse (Rectangle<float> (r.getWidth() * 0.62f, r.getWidth() * 0.62f).withCentre (centre), t);
            g.setColour (c.withMultipliedAlpha (0.3f));
            g.drawEllipse (Rectangle<float> (r.getWidth() * 0.92f, r.getWidth() * 0.92f).withCentre (centre), t);
        }

        // Two arrows chasing each other round a circle.
        void cycle (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            const auto centre = r.getCentre();
            const float radius = r.getWidth() * 0.36f, t = r.getWidth() * 0.09f;
            const float pi = juce::MathConstants<float>::pi;
            for (float start : { 0.15f * pi, 1.15f * pi })
            {
                const float end = start + 0.7f * pi;
                Path arc;
                arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, start, end, true);
                stroke (g, arc, c, t);

                // The head at the arc's end, pointing along the turn.
                const Point<float> tip (centre.x + radius * std::sin (end), centre.y - radius * std::cos (end));
                const Point<float> along (std::cos (end), std::sin (end));
                const Point<float> out (std::sin (end), -std::cos (end));
                const float s = r.getWidth() * 0.16f;
                Path head;
                head.addTriangle (tip + along * s, tip - along * (s * 0.3f) + out * s, tip - along * (s * 0.3f) - out * s);
                g.setColour (c);
                g.fillPath (head);
            }
        }
    }

    using Glyph = void (*) (juce::Graphics&, Rectangle<float>, Colour);

    // A light mode: the glyph over the name on a control face.
    void lightMode (juce::Graphics& g, const Face& f, Glyph drawGlyph)
    {
        const auto r = f.area.reduced (2.0f);
        buttonFace (g, r, f.state, 10.0f);
        const auto ink = faceInk (f.state);
        const auto mark = f.state == State::on ? ink : f.state == State::disabled ? colour::textOff : colour::accentHi;
        drawGlyph (g, { r.getCentreX() - 14.0f, r.getY() + 10.0f, 28.0f, 28.0f }, mark);
        label (g, f.text, { r.getX() + 3.0f, r.getBottom() - 27.0f, r.getWidth() - 6.0f, 20.0f }, ink, 14.0f);
    }

    // A check mark within an area.
    void tick (juce::Graphics& g, Rectangle<float> r, Colour c)
    {
        Path p;
        p.startNewSubPath (r.getX(), r.getCentreY());
        p.lineTo (r.getX() + r.getWidth() * 0.38f, r.getBottom() - r.getHeight() * 0.12f);
        p.lineTo (r.getRight(), r.getY() + r.getHeight() * 0.1f);
        stroke (g, p, c, 2.6f);
    }
}

//==============================================================================
void eqPage (juce::Graphics& g, const Face& f)
{
    const auto text = captions (f, 4);
    pageGround (g);

    // Presets: three rows of 82 × 26 buttons from (50, 70) to (384, 182).
    card (g, { 34.0f, 14.0f, 366.0f, 186.0f });
    sectionTitle (g, text[0], { 48.0f, 30.0f, 320.0f, 22.0f });

    // Levels: sliders 200 × 50 at (528, 63) and (528, 139), their values from x 748.
    card (g, { 418.0f, 14.0f, 388.0f, 186.0f });
    sectionTitle (g, text[1], { 432.0f, 30.0f, 320.0f, 22.0f });
    for (int i = 0; i < 2; ++i)
    {
        const float centreY = 88.0f + 76.0f * (float) i;
        label (g, text[2 + i], { 432.0f, centreY - 10.0f, 92.0f, 20.0f }, colour::textDim, 14.0f,
               juce::Justification::centredLeft);
    }
    rule (g, 432.0f, 126.0f, 360.0f);
}

void lightPage (juce::Graphics& g, const Face& f)
{
    const auto text = captions (f, 2);
    pageGround (g);
    card (g, { 50.0f, 14.0f, 722.0f, 212.0f });

    // Modes: 74 × 74 at y 30 from x 184; colours: 60 × 60 at y 122 from x 66; the
    // brightness slider at (190, 198), 444 × 12, its value from x 654.
    sectionTitle (g, text[0], { 66.0f, 56.0f, 114.0f, 22.0f });
    rule (g, 66.0f, 113.0f, 690.0f);
    sectionTitle (g, text[1], { 66.0f, 193.0f, 120.0f, 22.0f });
}

void aboutPage (juce::Graphics& g, const Face& f)
{
    const auto text = captions (f, 6);
    pageGround (g);
    card (g, { 96.0f, 10.0f, 630.0f, 150.0f });

    // The labels: 120 × 20 at x 272 and 541 (their text 5 pixels in), rows at y 49, 74, 99, 124.
    sectionTitle (g, text[0], { 267.0f, 18.0f, 250.0f, 22.0f });
    sectionTitle (g, text[1], { 536.0f, 18.0f, 180.0f, 22.0f });
    const float rowY[4] = { 49.0f, 74.0f, 99.0f, 124.0f };
    for (int row = 0; row < 4; ++row)
    {
        if (row % 2 == 0)
        {
            g.setColour (colour::card.brighter (0.12f));
            g.fillRoundedRectangle (108.0f, rowY[row] - 2.0f, 606.0f, 24.0f, 4.0f);
        }
        label (g, text[2 + row], { 112.0f, rowY[row], 146.0f, 20.0f }, colour::textDim, 14.0f,
               juce::Justification::centredRight);
    }
    g.setColour (colour::cardBorder.brighter (0.2f));
    g.fillRect (524.0f, 22.0f, 1.0f, 126.0f);
}

void lightOff (juce::Graphics& g, const Face& f)    { lightMode (g, f, glyph::power); }
void lightOn (juce::Graphics& g, const Face& f)     { lightMode (g, f, lamp); }
void lightBreath (juce::Graphics& g, const Face& f) { lightMode (g, f, glyph::breath); }
void lightCycle (juce::Graphics& g, const Face& f)  { lightMode (g, f, glyph::cycle); }

template <juce::uint32 argb>
void lightColour (juce::Graphics& g, const Face& f)
{
    const Colour swatch (argb);
    const auto circle = Rectangle<float> (f.area.getCentreX() - 17.0f, 5.0f, 34.0f, 34.0f);
    const auto name = Rectangle<float> (0.0f, 42.0f, f.area.getWidth(), 16.0f);

    switch (f.state)
    {
        case State::disabled:
            g.setColour (colour::faceOff.brighter (0.15f));
            g.drawEllipse (circle.expanded (2.5f), 1.0f);
            g.setColour (swatch.withSaturation (swatch.getSaturation() * 0.25f).withBrightness (0.32f));
            g.fillEllipse (circle);
            label (g, f.text, name, colour::textOff, 12.0f);
            return;
        case State::on:
        case State::down:
        {
            g.setColour (colour::accentHi);
            g.drawEllipse (circle.expanded (3.5f), 2.5f);
            g.setColour (swatch);
            g.fillEllipse (circle);
            const bool light = swatch.getPerceivedBrightness() > 0.6f;
            tick (g, circle.reduced (10.0f, 11.0f), light ? Colour (0xff1b1f26) : juce::Colours::white);
            label (g, f.text, name, juce::Colours::white, 12.0f);
            return;
        }
        case State::over:
            g.setColour (colour::lineOver.brighter (0.4f));
            g.drawEllipse (circle.expanded (2.5f), 1.5f);
            g.setColour (swatch.brighter (0.12f));
            g.fillEllipse (circle);
            label (g, f.text, name, colour::text, 12.0f);
            return;
        case State::normal:
            g.setColour (colour::line);
            g.drawEllipse (circle.expanded (2.5f), 1.0f);
            g.setColour (swatch);
            g.fillEllipse (circle);
            label (g, f.text, name, colour::textDim, 12.0f);
            return;
    }
}
template void lightColour<0xfff4f4f4> (juce::Graphics&, const Face&);
template void lightColour<0xff4fc3f7> (juce::Graphics&, const Face&);
template void lightColour<0xff3ccf5a> (juce::Graphics&, const Face&);
template void lightColour<0xff2f6bff> (juce::Graphics&, const Face&);
template void lightColour<0xffffd23f> (juce::Graphics&, const Face&);
template void lightColour<0xffa35bff> (juce::Graphics&, const Face&);
template void lightColour<0xffff4040> (juce::Graphics&, const Face&);
template void lightColour<0xffff8c1a> (juce::Graphics&, const Face&);
}
