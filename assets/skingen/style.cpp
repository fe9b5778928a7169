#include "style.h"
#include "platform/cjk_font.h"

namespace skingen::style
{
juce::Font font (float height)
{
    static juce::Typeface::Ptr face = platform::typeface_for (juce::Font (12.0f));
    return face != nullptr ? juce::Font (face).withHeight (height) : juce::Font (height);
}

void label (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> area, juce::Colour c, float height,
           juce::Justification justification)
{
    g.setColour (c);
    g.setFont (font (height));
    g.drawFittedText (s, area.toNearestInt(), justification, 1, 0.8f);
}

void card (juce::Graphics& g, juce::Rectangle<float> r, float corner)
{
    g.setColour (colour::card);
    g.fillRoundedRectangle (r, corner);
    g.setColour (colour::cardBorder);
    g.drawRoundedRectangle (r.reduced (0.5f), corner, 1.0f);
}

void sectionTitle (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    g.setColour (colour::accent);
    g.fillRoundedRectangle (area.getX(), area.getCentreY() - 6.0f, 3.0f, 12.0f, 1.5f);
    label (g, text, area.withTrimmedLeft (10.0f), colour::text, 14.0f, juce::Justification::centredLeft);
}

void buttonFace (juce::Graphics& g, juce::Rectangle<float> area, State state, float corner)
{
    using namespace colour;
    auto r = area.reduced (0.5f);

    juce::Colour top, bottom, border;
    switch (state)
    {
        case State::normal:   top = surface.brighter (0.08f);     bottom = surface;            border = line;     break;
        case State::over:     top = surfaceOver.brighter (0.1f);  bottom = surfaceOver;        border = lineOver; break;
        case State::down:     top = surfaceDown;                  bottom = surfaceDown;        border = accentLo; break;
        case State::on:       top = accentHi.darker (0.1f);       bottom = accent.darker (0.2f); border = accentHi; break;
        case State::disabled: top = faceOff;                      bottom = faceOff;            border = faceOff.brighter (0.15f); break;
    }

    g.setGradientFill (juce::ColourGradient::vertical (top, r.getY(), bottom, r.getBottom()));
    g.fillRoundedRectangle (r, corner);
    g.setColour (border);
    g.drawRoundedRectangle (r, corner, 1.0f);
}

juce::Colour faceInk (State state)
{
    switch (state)
    {
        case State::on:       return juce::Colour (0xff0b1114);
        case State::disabled: return colour::textOff;
        case State::over:     return juce::Colours::white;
        case State::down:     return colour::accentHi;
        case State::normal:   break;
    }
    return colour::text;
}

void groove (juce::Graphics& g, juce::Rectangle<float> bar, bool enabled)
{
    const float radius = juce::jmin (bar.getWidth(), bar.getHeight()) * 0.5f;
    g.setColour (enabled ? colour::groove : juce::Colour (0xff181b20));
    g.fillRoundedRectangle (bar, radius);
    g.setColour (enabled ? colour::line : colour::faceOff);
    g.drawRoundedRectangle (bar.reduced (0.5f), radius - 0.5f, 1.0f);
}

void roundThumb (juce::Graphics& g, juce::Rectangle<float> area, State state)
{
    using namespace colour;
    // Ring and core: the core grows under the mouse and sinks to a dot while pressed.
    auto outer = area.reduced (0.5f);
    auto core = [&] (float fraction) { return outer.withSizeKeepingCentre (outer.getWidth() * fraction,
                                                                             outer.getHeight() * fraction); };
    switch (state)
    {
        case State::disabled:
            g.setColour (faceOff.brighter (0.2f));  g.fillEllipse (outer);
            g.setColour (textOff);                  g.fillEllipse (core (0.34f));
            return;
        case State::down:
            g.setColour (accent);                   g.fillEllipse (outer);
            g.setColour (juce::Colours::white);     g.fillEllipse (core (0.3f));
            return;
        case State::over:
            g.setColour (accentHi);                 g.fillEllipse (outer);
            g.setColour (juce::Colours::white);     g.fillEllipse (core (0.68f));
            return;
        case State::normal:
        case State::on:
            g.setColour (accent);                   g.fillEllipse (outer);
            g.setColour (text);                     g.fillEllipse (core (0.52f));
            return;
    }
}

juce::StringArray captions (const Face& f, int count)
{
    auto text = juce::StringArray::fromTokens (f.text, "|", {});
    while (text.size() < count)
        text.add ({});
    return text;
}

void lamp (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c)
{
    const auto centre = r.getCentre();
    const float radius = r.getWidth() * 0.2f;
    g.setColour (c);
    g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    juce::Path rays;
    for (int i = 0; i < 8; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / 8.0f;
        const juce::Point<float> d (std::sin (a), -std::cos (a));
        rays.startNewSubPath (centre + d * (radius * 1.6f));
        rays.lineTo (centre + d * (r.getWidth() * 0.46f));
    }
    stroke (g, rays, c, r.getWidth() * 0.08f);
}

void stroke (juce::Graphics& g, const juce::Path& p, juce::Colour c, float thickness)
{
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void microphone (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour c, float thickness)
{
    // Capsule, the cradle round its lower half, and the stand.
    const float w = area.getWidth(), h = area.getHeight();
    const auto at = [&] (float fx, float fy) { return juce::Point<float> (area.getX() + fx * w, area.getY() + fy * h); };

    juce::Path capsule;
    auto capsuleArea = juce::Rectangle<float> (at (0.34f, 0.04f), at (0.66f, 0.58f));
    capsule.addRoundedRectangle (capsuleArea, capsuleArea.getWidth() * 0.5f);
    stroke (g, capsule, c, thickness);

    juce::Path cradle;
    cradle.startNewSubPath (at (0.18f, 0.40f));
    cradle.cubicTo (at (0.18f, 0.86f), at (0.82f, 0.86f), at (0.82f, 0.40f));
    cradle.startNewSubPath (at (0.5f, 0.75f));
    cradle.lineTo (at (0.5f, 0.94f));
    cradle.startNewSubPath (at (0.32f, 0.95f));
    cradle.lineTo (at (0.68f, 0.95f));
    stroke (g, cradle, c, thickness);
}
}
