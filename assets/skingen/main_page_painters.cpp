// Pictures of the main page and the device page: backgrounds with their captions, the
// navigation, the mode cards, the toggles of the device controls, the connection,
// wireless and battery state, and the device picture.
#include "main_page_painters.h"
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
    // The main page starts its upper area at x 186; its background images are drawn there.
    constexpr float upperAreaX = 186.0f;

    using colour::cardBorder;
    const Colour ok         { 0xff3ccf7a };
    const Colour busy       { 0xfff2b33d };
    const Colour idle       { 0xff6b7582 };

    void divider (juce::Graphics& g, float x, float top, float bottom)
    {
        g.setColour (cardBorder);
        g.fillRect (x, top, 1.0f, bottom - top);
    }

    // The sound-effect panel (382 x 574, its own coordinates), with its captions: hot keys
    // and volume. Its controls: the on/off toggles at (90, 22) and (140, 22), the
    // import button at (260, 21), the volume slider at (126, 98) with its percentage at 276,
    // the grid of sounds in (12, 148, 345, 388).
    constexpr float soundPanelX = 1008.0f;
    void soundPanel (juce::Graphics& g, const juce::StringArray& caption)
    {
        g.setColour (colour::window);
        g.fillRect (0.0f, 0.0f, 1.0f, 574.0f);

        card (g, { 8.0f, 8.0f, 366.0f, 56.0f });
        label (g, caption[0], { 20.0f, 22.0f, 66.0f, 28.0f }, colour::textDim, 14.0f, juce::Justification::centredLeft);
        divider (g, 244.0f, 20.0f, 52.0f);

        card (g, { 8.0f, 72.0f, 366.0f, 64.0f });
        label (g, caption[1], { 20.0f, 90.0f, 100.0f, 28.0f }, colour::textDim, 14.0f, juce::Justification::centredLeft);

        card (g, { 8.0f, 142.0f, 366.0f, 400.0f });
    }

    //==========================================================================
    // Small glyphs, each drawn within an area in one colour.
    namespace glyph
    {
        void sliders (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            Path p;
            for (int i = 0; i < 3; ++i)
            {
                const float x = r.getX() + r.getWidth() * (0.2f + 0.3f * (float) i);
                p.startNewSubPath (x, r.getY() + r.getHeight() * 0.1f);
                p.lineTo (x, r.getBottom() - r.getHeight() * 0.1f);
            }
            stroke (g, p, c.withMultipliedAlpha (0.55f), r.getWidth() * 0.08f);
            g.setColour (c);
            const float knobs[3] = { 0.65f, 0.3f, 0.55f };
            for (int i = 0; i < 3; ++i)
            {
                const float x = r.getX() + r.getWidth() * (0.2f + 0.3f * (float) i);
                const float y = r.getY() + r.getHeight() * knobs[i];
                const float k = r.getWidth() * 0.2f;
                g.fillRoundedRectangle (x - k * 0.6f, y - k * 0.4f, k * 1.2f, k * 0.8f, k * 0.2f);
            }
        }

        void record (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            auto ring = r.reduced (r.getWidth() * 0.1f);
            g.setColour (c);
            g.drawEllipse (ring, r.getWidth() * 0.08f);
            g.fillEllipse (ring.reduced (ring.getWidth() * 0.25f));
        }

        void equaliser (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            const float heights[5] = { 0.45f, 0.8f, 0.6f, 0.95f, 0.5f };
            const float w = r.getWidth() / 5.0f;
            g.setColour (c);
            for (int i = 0; i < 5; ++i)
            {
                const float h = r.getHeight() * heights[i];
                g.fillRoundedRectangle (r.getX() + w * (float) i + w * 0.18f, r.getBottom() - h, w * 0.64f, h, w * 0.2f);
            }
        }

        void star (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            Path p;
            p.addStar (r.getCentre(), 5, r.getWidth() * 0.2f, r.getWidth() * 0.48f, 0.0f);
            g.setColour (c);
            g.fillPath (p);
        }

        void info (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            auto ring = r.reduced (r.getWidth() * 0.06f);
            const float t = r.getWidth() * 0.08f;
            g.setColour (c);
            g.drawEllipse (ring, t);
            const auto centre = ring.getCentre();
            g.fillEllipse (centre.x - t * 0.75f, ring.getY() + ring.getHeight() * 0.22f, t * 1.5f, t * 1.5f);
            g.fillRoundedRectangle (centre.x - t * 0.6f, centre.y - t * 0.4f, t * 1.2f, ring.getHeight() * 0.32f, t * 0.5f);
        }

        void gamepad (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            auto body = r.withSizeKeepingCentre (r.getWidth(), r.getHeight() * 0.6f);
            const float t = r.getWidth() * 0.07f;
            Path outline;
            outline.addRoundedRectangle (body, body.getHeight() * 0.45f);
            stroke (g, outline, c, t);
            const auto left = Point<float> (body.getX() + body.getWidth() * 0.28f, body.getCentreY());
            Path cross;
            const float s = body.getHeight() * 0.22f;
            cross.startNewSubPath (left.x - s, left.y);  cross.lineTo (left.x + s, left.y);
            cross.startNewSubPath (left.x, left.y - s);  cross.lineTo (left.x, left.y + s);
            stroke (g, cross, c, t);
            g.setColour (c);
            const float b = t * 1.6f;
            g.fillEllipse (body.getRight() - body.getWidth() * 0.3f - b, body.getCentreY() - b * 1.2f, b, b);
            g.fillEllipse (body.getRight() - body.getWidth() * 0.22f - b, body.getCentreY() + b * 0.2f, b, b);
        }

        void broadcast (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            const auto centre = r.getCentre();
            const float t = r.getWidth() * 0.07f;
            g.setColour (c);
            g.fillEllipse (Rectangle<float> (t * 2.4f, t * 2.4f).withCentre (centre));
            for (int ring = 1; ring <= 2; ++ring)
            {
                const float radius = r.getWidth() * (0.2f + 0.16f * (float) ring);
                for (float side : { -1.0f, 1.0f })
                {
                    Path arc;
                    const float a0 = side * juce::MathConstants<float>::pi * 0.3f;
                    const float a1 = side * juce::MathConstants<float>::pi * 0.7f;
                    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, a0, a1, true);
                    stroke (g, arc, c, t);
                }
            }
        }

        void people (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            const float t = r.getWidth() * 0.07f;
            for (auto [fx, scale] : { std::pair<float, float> { 0.34f, 1.0f }, { 0.68f, 0.85f } })
            {
                const float head = r.getWidth() * 0.2f * scale;
                const Point<float> top (r.getX() + r.getWidth() * fx, r.getY() + r.getHeight() * 0.22f);
                g.setColour (c);
                g.drawEllipse (Rectangle<float> (head, head).withCentre (top), t);
                Path shoulders;
                const float w = head * 1.3f;
                shoulders.startNewSubPath (top.x - w, r.getBottom() - r.getHeight() * 0.12f);
                shoulders.quadraticTo (top.x, top.y + head * 0.7f, top.x + w, r.getBottom() - r.getHeight() * 0.12f);
                stroke (g, shoulders, c, t);
            }
        }

        void note (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            const float t = r.getWidth() * 0.08f;
            const Point<float> stemTop (r.getX() + r.getWidth() * 0.62f, r.getY() + r.getHeight() * 0.1f);
            const Point<float> stemBottom (stemTop.x, r.getY() + r.getHeight() * 0.72f);
            Path stem;
            stem.startNewSubPath (stemBottom);
            stem.lineTo (stemTop);
            stem.quadraticTo (stemTop.x + r.getWidth() * 0.1f, stemTop.y + r.getHeight() * 0.22f,
                              stemTop.x + r.getWidth() * 0.3f, stemTop.y + r.getHeight() * 0.3f);
            stroke (g, stem, c, t);
            g.setColour (c);
            auto head = Rectangle<float> (r.getWidth() * 0.34f, r.getHeight() * 0.24f)
                            .withCentre ({ stemBottom.x - r.getWidth() * 0.14f, stemBottom.y });
            g.fillEllipse (head);
        }

        void speaker (juce::Graphics& g, Rectangle<float> r, Colour c, bool muted)
        {
            const float h = r.getHeight();
            Path body;
            body.startNewSubPath (r.getX(), r.getY() + h * 0.35f);
            body.lineTo (r.getX() + h * 0.3f, r.getY() + h * 0.35f);
            body.lineTo (r.getX() + h * 0.65f, r.getY() + h * 0.05f);
            body.lineTo (r.getX() + h * 0.65f, r.getBottom() - h * 0.05f);
            body.lineTo (r.getX() + h * 0.3f, r.getBottom() - h * 0.35f);
            body.lineTo (r.getX(), r.getBottom() - h * 0.35f);
            body.closeSubPath();
            g.setColour (c);
            g.fillPath (body);

            const Point<float> mid (r.getX() + h * 0.65f, r.getCentreY());
            Path marks;
            if (muted)
            {
                const float s = h * 0.22f, x = r.getRight() - s - 1.0f;
                marks.startNewSubPath (x - s, mid.y - s);  marks.lineTo (x + s, mid.y + s);
                marks.startNewSubPath (x + s, mid.y - s);  marks.lineTo (x - s, mid.y + s);
            }
            else
            {
                for (float radius : { h * 0.28f, h * 0.5f })
                    marks.addCentredArc (mid.x, mid.y, radius, radius, 0.0f,
                                         juce::MathConstants<float>::pi * 0.25f, juce::MathConstants<float>::pi * 0.75f, true);
            }
            stroke (g, marks, c, 1.5f);
        }

        void link (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            const float t = 1.6f;
            auto a = Rectangle<float> (r.getWidth() * 0.62f, r.getHeight() * 0.42f);
            Path p;
            p.addRoundedRectangle (a.withPosition (r.getX(), r.getY() + r.getHeight() * 0.12f), a.getHeight() * 0.5f);
            p.addRoundedRectangle (a.withPosition (r.getRight() - a.getWidth(), r.getBottom() - a.getHeight() - r.getHeight() * 0.12f),
                                   a.getHeight() * 0.5f);
            stroke (g, p, c, t);
        }
    }

    using Glyph = void (*) (juce::Graphics&, Rectangle<float>, Colour);

    // A navigation entry: glyph and text on the left column's background; the page shown
    // gets a tinted plate with an accent bar.
    void navigationEntry (juce::Graphics& g, const Face& f, Glyph drawGlyph)
    {
        const auto plate = f.area.reduced (1.0f);
        Colour ink = colour::textDim, mark = colour::textDim;
        switch (f.state)
        {
            case State::over:
                g.setColour (colour::surfaceOver.withAlpha (0.7f));
                g.fillRoundedRectangle (plate, 8.0f);
                ink = colour::text;  mark = colour::accentHi;
                break;
            case State::on:
            case State::down:
                g.setColour (colour::accent.withAlpha (0.16f));
                g.fillRoundedRectangle (plate, 8.0f);
                g.setColour (colour::accent.withAlpha (0.45f));
                g.drawRoundedRectangle (plate.reduced (0.5f), 8.0f, 1.0f);
                g.setColour (colour::accentHi);
                g.fillRoundedRectangle (plate.getX() + 2.0f, plate.getCentreY() - 9.0f, 3.0f, 18.0f, 1.5f);
                ink = juce::Colours::white;  mark = colour::accentHi;
                break;
            case State::disabled:
                ink = colour::textOff;  mark = colour::textOff;
                break;
            case State::normal:
                break;
        }
        drawGlyph (g, { plate.getX() + 16.0f, plate.getCentreY() - 9.0f, 18.0f, 18.0f }, mark);
        label (g, f.text, plate.withTrimmedLeft (46.0f).withTrimmedRight (6.0f), ink, 15.0f, juce::Justification::centredLeft);
    }

    // A sound mode card of the device page.
    void modeCard (juce::Graphics& g, const Face& f, Glyph drawGlyph)
    {
        const auto r = f.area.reduced (2.0f);
        buttonFace (g, r, f.state, 10.0f);
        const auto ink = faceInk (f.state);
        const auto mark = f.state == State::on ? ink : f.state == State::disabled ? colour::textOff : colour::accentHi;

        auto badge = Rectangle<float> (r.getX() + 22.0f, r.getCentreY() - 24.0f, 48.0f, 48.0f);
        g.setColour (f.state == State::on ? Colour (0x33000000) : colour::accent.withAlpha (f.state == State::disabled ? 0.05f : 0.12f));
        g.fillEllipse (badge);
        drawGlyph (g, badge.reduced (12.0f), mark);
        label (g, f.text, r.withTrimmedLeft (88.0f).withTrimmedRight (12.0f), ink, 20.0f, juce::Justification::centredLeft);
    }

    // A coloured dot and a short text, for the small state pictures.
    void dotAndText (juce::Graphics& g, const Face& f, Colour dot, float textHeight)
    {
        const float d = juce::jmin (7.0f, f.area.getHeight() - 4.0f);
        g.setColour (dot.withAlpha (0.25f));
        g.fillEllipse (2.0f, f.area.getCentreY() - d * 0.5f - 1.5f, d + 3.0f, d + 3.0f);
        g.setColour (dot);
        g.fillEllipse (3.5f, f.area.getCentreY() - d * 0.5f, d, d);
        label (g, f.text, f.area.withTrimmedLeft (d + 9.0f), dot == idle ? colour::textDim : colour::text, textHeight,
               juce::Justification::centredLeft);
    }

    // The "on" and "off" buttons of a pair; the chosen one of an "off" button is neutral.
    void pairToggle (juce::Graphics& g, const Face& f, bool isOnButton)
    {
        const auto r = f.area.reduced (1.0f);
        if (f.state == State::on && ! isOnButton)
        {
            g.setColour (Colour (0xff4a5463));
            g.fillRoundedRectangle (r, 6.0f);
            g.setColour (colour::lineOver.brighter (0.2f));
            g.drawRoundedRectangle (r.reduced (0.5f), 6.0f, 1.0f);
            label (g, f.text, r, juce::Colours::white, 13.0f);
            return;
        }
        buttonFace (g, r, f.state, 6.0f);
        label (g, f.text, r, faceInk (f.state), 13.0f);
    }
}

//==============================================================================
void mainColumn (juce::Graphics& g, const Face& f)
{
    const auto r = f.area;
    g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff191d23), 0.0f, colour::window, r.getHeight()));
    g.fillRect (r);
    g.setColour (Colour (0xff0e1115));
    g.fillRect (r.getRight() - 1.0f, 0.0f, 1.0f, r.getHeight());

    // A soft light behind the device picture (36, 35, 118, 165).
    const Point<float> centre (95.0f, 118.0f);
    juce::ColourGradient glow (colour::accent.withAlpha (0.16f), centre.x, centre.y,
                               colour::accent.withAlpha (0.0f), centre.x + 92.0f, centre.y, true);
    g.setGradientFill (glow);
    g.fillEllipse (Rectangle<float> (184.0f, 184.0f).withCentre (centre));

    // The state strip under it: connection text and battery (y 225..240).
    card (g, { 10.0f, 216.0f, 166.0f, 32.0f }, 7.0f);

    // Separator above the navigation.
    auto line = juce::ColourGradient::horizontal (cardBorder.withAlpha (0.0f), 14.0f, cardBorder.withAlpha (0.0f), 172.0f);
    line.addColour (0.5, cardBorder.brighter (0.3f));
    g.setGradientFill (line);
    g.fillRect (14.0f, 258.0f, 158.0f, 1.0f);
}

void mainControls (juce::Graphics& g, const Face& f)
{
    // Captions, in order: switch 13, hardware mode, switch 12, receiver, wireless unit,
    // the levels' title, the four levels, ducking, noise reduction; the sound-effect panel's hot keys and volume.
    const auto text = captions (f, 14);

    const auto at = [] (float x, float y, float w, float h) { return Rectangle<float> (x - upperAreaX, y, w, h); };
    g.fillAll (colour::page);

    // On/off pairs (y 20..48).
    const auto row1 = at (192.0f, 8.0f, 812.0f, 52.0f);
    card (g, row1);
    const float captionH = 28.0f;
    label (g, text[0], at (206.0f, 20.0f, 80.0f, captionH), colour::textDim, 14.0f, juce::Justification::centredLeft);
    label (g, text[1], at (440.0f, 20.0f, 92.0f, captionH), colour::textDim, 14.0f, juce::Justification::centredLeft);
    label (g, text[2], at (694.0f, 20.0f, 96.0f, captionH), colour::textDim, 14.0f, juce::Justification::centredLeft);
    divider (g, 420.0f - upperAreaX, row1.getY() + 12.0f, row1.getBottom() - 12.0f);
    divider (g, 672.0f - upperAreaX, row1.getY() + 12.0f, row1.getBottom() - 12.0f);

    // Wireless: receiver pairing and the wireless unit (y 81..109).
    const auto row2 = at (192.0f, 68.0f, 812.0f, 52.0f);
    card (g, row2);
    label (g, text[3], at (206.0f, 81.0f, 84.0f, captionH), colour::textDim, 14.0f, juce::Justification::centredLeft);
    label (g, text[4], at (576.0f, 81.0f, 120.0f, captionH), colour::textDim, 14.0f, juce::Justification::centredLeft);
    divider (g, 560.0f - upperAreaX, row2.getY() + 12.0f, row2.getBottom() - 12.0f);

    // Levels: sliders at x 251, 376, 502, 627 (12 wide), y 180..300.
    card (g, at (192.0f, 128.0f, 506.0f, 194.0f));
    sectionTitle (g, text[5], at (206.0f, 136.0f, 200.0f, 20.0f));
    const float sliderX[4] = { 251.0f, 376.0f, 502.0f, 627.0f };
    for (int i = 0; i < 4; ++i)
    {
        const float centre = sliderX[i] + 6.0f;
        auto lane = at (centre - 40.0f, 160.0f, 80.0f, 158.0f);
        g.setColour (Colour (0xff1a1f26));
        g.fillRoundedRectangle (lane, 6.0f);
        label (g, text[6 + i], at (centre - 40.0f, 160.0f, 80.0f, 18.0f), colour::text, 13.0f);
    }

    // Ducking (switch at 937, 142; buttons at y 176).
    card (g, at (706.0f, 128.0f, 298.0f, 86.0f));
    sectionTitle (g, text[10], at (718.0f, 140.0f, 200.0f, 22.0f));

    // Noise reduction (switch at 937, 220; buttons at y 246 and 289).
    card (g, at (706.0f, 218.0f, 298.0f, 104.0f));
    sectionTitle (g, text[11], at (718.0f, 218.0f, 200.0f, 22.0f));

    // The page area (y 328..566) behind the pages.
    card (g, at (192.0f, 328.0f, 812.0f, 234.0f));

    // Past x 1008 of the main page: the sound-effect panel, seen while the window is wide.
    if (f.area.getWidth() > soundPanelX - upperAreaX)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin ((int) (soundPanelX - upperAreaX), 0);
        soundPanel (g, { text[12], text[13] });
    }
}

void pageBackground (juce::Graphics& g, const Face& f)
{
    // The page's own buttons reach its edges, so it is one plain surface with a faint rule on top.
    g.fillAll (colour::page);
    auto rule = juce::ColourGradient::horizontal (cardBorder.withAlpha (0.0f), 0.0f, cardBorder.withAlpha (0.0f), f.area.getWidth());
    rule.addColour (0.5, cardBorder.brighter (0.2f));
    g.setGradientFill (rule);
    g.fillRect (0.0f, 6.0f, f.area.getWidth(), 1.0f);
}

void navMode (juce::Graphics& g, const Face& f)    { navigationEntry (g, f, glyph::sliders); }
void navRecord (juce::Graphics& g, const Face& f)  { navigationEntry (g, f, glyph::record); }
void navLight (juce::Graphics& g, const Face& f)   { navigationEntry (g, f, lamp); }
void navEq (juce::Graphics& g, const Face& f)      { navigationEntry (g, f, glyph::equaliser); }
void navCustom (juce::Graphics& g, const Face& f)  { navigationEntry (g, f, glyph::star); }
void navAbout (juce::Graphics& g, const Face& f)   { navigationEntry (g, f, glyph::info); }

void modePreset (juce::Graphics& g, const Face& f)     { modeCard (g, f, glyph::sliders); }
void modeGame (juce::Graphics& g, const Face& f)       { modeCard (g, f, glyph::gamepad); }
void modeBroadcast (juce::Graphics& g, const Face& f)  { modeCard (g, f, glyph::broadcast); }
void modeConference (juce::Graphics& g, const Face& f) { modeCard (g, f, glyph::people); }
void modeSing (juce::Graphics& g, const Face& f)       { modeCard (g, f, glyph::note); }
void modeCustom (juce::Graphics& g, const Face& f)     { modeCard (g, f, glyph::star); }

void muteToggle (juce::Graphics& g, const Face& f)
{
    const bool muted = f.state == State::on;
    const auto c = muted ? colour::danger
                 : f.state == State::disabled ? colour::textOff
                 : f.state == State::over ? colour::text : colour::textDim;
    glyph::speaker (g, f.area.reduced (1.0f, 2.0f), c, muted);
}

void onToggle (juce::Graphics& g, const Face& f)   { pairToggle (g, f, true); }
void offToggle (juce::Graphics& g, const Face& f)  { pairToggle (g, f, false); }

void smallSwitch (juce::Graphics& g, const Face& f)
{
    const bool on = f.state == State::on, disabled = f.state == State::disabled;
    auto track = f.area.reduced (1.0f);
    const float radius = track.getHeight() * 0.5f;
    g.setColour (on ? colour::accent : disabled ? colour::faceOff : f.state == State::over ? colour::surfaceOver : colour::surface);
    g.fillRoundedRectangle (track, radius);
    g.setColour (on ? colour::accentHi : disabled ? colour::faceOff.brighter (0.15f) : colour::line);
    g.drawRoundedRectangle (track.reduced (0.5f), radius - 0.5f, 1.0f);

    auto knob = track.reduced (2.5f).withWidth (track.getHeight() - 5.0f);
    if (on)
        knob.setX (track.getRight() - 2.5f - knob.getWidth());
    g.setColour (on ? juce::Colours::white : disabled ? colour::textOff : colour::textDim);
    g.fillEllipse (knob);
}

void choiceButton (juce::Graphics& g, const Face& f)
{
    const auto r = f.area.reduced (2.0f, 1.0f);
    buttonFace (g, r, f.state, 6.0f);
    label (g, f.text, r.reduced (4.0f, 0.0f), faceInk (f.state), 13.0f);
}

void pairButton (juce::Graphics& g, const Face& f)
{
    const auto r = f.area.reduced (1.0f);
    buttonFace (g, r, f.state, 6.0f);
    const auto ink = f.state == State::disabled ? colour::textOff : f.state == State::down ? colour::accentHi : colour::text;
    auto content = r.withSizeKeepingCentre (juce::jmin (r.getWidth(), 70.0f), r.getHeight());
    glyph::link (g, { content.getX() + 2.0f, r.getCentreY() - 6.0f, 14.0f, 12.0f },
                 f.state == State::disabled ? colour::textOff : colour::accentHi);
    label (g, f.text, content.withTrimmedLeft (20.0f), ink, 13.0f);
}

template <int level>
void battery (juce::Graphics& g, const Face& f)
{
    const auto body = Rectangle<float> (0.5f, 1.5f, f.area.getWidth() - 4.0f, f.area.getHeight() - 3.0f);
    const Colour tone = level <= 1 ? colour::danger : level == 2 ? busy : ok;
    g.setColour (level <= 1 ? tone : colour::textDim);
    g.drawRoundedRectangle (body, 2.5f, 1.0f);
    g.fillRoundedRectangle (body.getRight() + 0.5f, body.getCentreY() - 2.5f, 2.5f, 5.0f, 1.0f);

    // Five bars; level 6 is full.
    const auto inside = body.reduced (2.0f);
    const float gap = 1.0f, w = (inside.getWidth() - gap * 4.0f) / 5.0f;
    for (int i = 0; i < 5; ++i)
    {
        g.setColour (i < level - 1 ? tone : colour::faceOff);
        g.fillRect (inside.getX() + (w + gap) * (float) i, inside.getY(), w, inside.getHeight());
    }
}
template void battery<1> (juce::Graphics&, const Face&);
template void battery<2> (juce::Graphics&, const Face&);
template void battery<3> (juce::Graphics&, const Face&);
template void battery<4> (juce::Graphics&, const Face&);
template void battery<5> (juce::Graphics&, const Face&);
template void battery<6> (juce::Graphics&, const Face&);

void stateIdle (juce::Graphics& g, const Face& f)     { dotAndText (g, f, idle, 12.0f); }
void stateActive (juce::Graphics& g, const Face& f)   { dotAndText (g, f, ok, 12.0f); }
void statePairing (juce::Graphics& g, const Face& f)  { dotAndText (g, f, busy, 12.0f); }

template <int frame>
void connecting (juce::Graphics& g, const Face& f)
{
    // The text with one, two or three dots: the page cycles the frames.
    Face withDots = f;
    withDots.text = f.text + juce::String::repeatedString (".", frame + 1);
    dotAndText (g, withDots, busy, 11.5f);
}
template void connecting<0> (juce::Graphics&, const Face&);
template void connecting<1> (juce::Graphics&, const Face&);
template void connecting<2> (juce::Graphics&, const Face&);

void connectionIdle (juce::Graphics& g, const Face& f)  { dotAndText (g, f, idle, 11.5f); }
void connectionOn (juce::Graphics& g, const Face& f)    { dotAndText (g, f, ok, 11.5f); }

void devicePicture (juce::Graphics& g, const Face& f)
{
    const bool present = f.state != State::disabled;
    const auto r = f.area;
    const float cx = r.getCentreX();

    // Capsule with its grille.
    auto capsule = Rectangle<float> (cx - 30.0f, 8.0f, 60.0f, 92.0f);
    g.setGradientFill (present ? juce::ColourGradient::horizontal (Colour (0xff4b5563), capsule.getX(), Colour (0xff262c35), capsule.getRight())
                               : juce::ColourGradient::horizontal (Colour (0xff2c323b), capsule.getX(), Colour (0xff1c2027), capsule.getRight()));
    g.fillRoundedRectangle (capsule, 30.0f);
    g.saveState();
    Path clip;
    clip.addRoundedRectangle (capsule.reduced (4.0f), 26.0f);
    g.reduceClipRegion (clip);
    g.setColour (present ? Colour (0x40ffffff) : Colour (0x18ffffff));
    for (float y = capsule.getY() + 8.0f; y < capsule.getBottom(); y += 5.0f)
        g.fillRect (capsule.getX(), y, capsule.getWidth(), 1.0f);
    for (float x = capsule.getX() + 6.0f; x < capsule.getRight(); x += 5.0f)
        g.fillRect (x, capsule.getY(), 1.0f, capsule.getHeight());
    g.restoreState();
    g.setColour (present ? colour::accent : colour::line);
    g.drawRoundedRectangle (capsule.reduced (0.5f), 30.0f, present ? 1.6f : 1.0f);

    // Collar with the status light.
    auto collar = Rectangle<float> (cx - 24.0f, capsule.getBottom() - 2.0f, 48.0f, 14.0f);
    g.setColour (present ? Colour (0xff303843) : Colour (0xff22272e));
    g.fillRoundedRectangle (collar, 4.0f);
    g.setColour (present ? ok : colour::textOff);
    g.fillEllipse (cx - 3.0f, collar.getCentreY() - 3.0f, 6.0f, 6.0f);

    // Stand and base.
    g.setColour (present ? Colour (0xff3a424e) : Colour (0xff252a31));
    g.fillRect (cx - 4.0f, collar.getBottom(), 8.0f, 30.0f);
    g.fillRoundedRectangle (cx - 34.0f, r.getBottom() - 14.0f, 68.0f, 10.0f, 5.0f);
    if (present)
    {
        g.setColour (colour::accent.withAlpha (0.35f));
        g.fillRoundedRectangle (cx - 26.0f, r.getBottom() - 4.0f, 52.0f, 2.0f, 1.0f);
    }
}
}
