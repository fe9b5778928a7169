// The record page's pictures: its background with the frame of the waveform area, and the
// four momentary buttons with their glyph and text.
#include "recorder_painters.h"
#include "style.h"

namespace skingen::paint
{
    namespace
    {
        using namespace style;
        using juce::Colour;
        using juce::Path;
        using juce::Rectangle;

        // Where the waveform views sit on the page (they draw their own dark fill over it).
        const Rectangle<float> waveformArea (80.0f, 40.0f, 662.0f, 120.0f);

        using Glyph = void (*) (juce::Graphics&, Rectangle<float>, Colour);

        // A button face with a glyph in front of its text, both centred as one.
        void glyphButton (juce::Graphics& g, const Face& f, Glyph glyph, Colour glyphColour)
        {
            const auto r = f.area.reduced (1.0f);
            buttonFace (g, r, f.state, 6.0f);
            const auto ink = faceInk (f.state);
            const auto textWidth = juce::jmin (r.getWidth() - 26.0f, font (13.0f).getStringWidthFloat (f.text) + 2.0f);
            const float glyphSize = 11.0f, gap = 5.0f;
            const auto content = r.withSizeKeepingCentre (glyphSize + gap + textWidth, r.getHeight());
            glyph (g, { content.getX(), r.getCentreY() - glyphSize * 0.5f, glyphSize, glyphSize },
                   f.state == State::disabled ? colour::textOff : glyphColour);
            label (g, f.text, content.withTrimmedLeft (glyphSize + gap), ink, 13.0f, juce::Justification::centredLeft);
        }

        void dot (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            g.setColour (c);
            g.fillEllipse (r.reduced (0.5f));
        }

        void square (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            g.setColour (c);
            g.fillRoundedRectangle (r.reduced (1.0f), 1.5f);
        }

        void bars (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            g.setColour (c);
            const float w = r.getWidth() * 0.3f;
            g.fillRoundedRectangle (r.getX() + r.getWidth() * 0.12f, r.getY(), w, r.getHeight(), 1.0f);
            g.fillRoundedRectangle (r.getRight() - r.getWidth() * 0.12f - w, r.getY(), w, r.getHeight(), 1.0f);
        }

        void triangle (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            Path p;
            p.addTriangle (r.getX() + 1.0f, r.getY(), r.getRight(), r.getCentreY(), r.getX() + 1.0f, r.getBottom());
            g.setColour (c);
            g.fillPath (p);
        }

        void arrowIntoTray (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            Path arrow;
            arrow.startNewSubPath (r.getCentreX(), r.getY());
            arrow.lineTo (r.getCentreX(), r.getY() + r.getHeight() * 0.62f);
            arrow.startNewSubPath (r.getX() + r.getWidth() * 0.22f, r.getY() + r.getHeight() * 0.36f);
            arrow.lineTo (r.getCentreX(), r.getY() + r.getHeight() * 0.66f);
            arrow.lineTo (r.getRight() - r.getWidth() * 0.22f, r.getY() + r.getHeight() * 0.36f);
            arrow.startNewSubPath (r.getX(), r.getY() + r.getHeight() * 0.7f);
            arrow.lineTo (r.getX(), r.getBottom());
            arrow.lineTo (r.getRight(), r.getBottom());
            arrow.lineTo (r.getRight(), r.getY() + r.getHeight() * 0.7f);
            stroke (g, arrow, c, 1.6f);
        }
    }

    void recordPage (juce::Graphics& g, const Face& f)
    {
        g.fillAll (colour::page);

        // Title and hint above the waveform, left-aligned with it.
        juce::StringArray parts;
        parts.addTokens (f.text, "|", {});
        g.setColour (colour::accent);
        g.fillRoundedRectangle (waveformArea.getX(), 15.0f, 3.0f, 12.0f, 1.5f);
        label (g, parts[0], { waveformArea.getX() + 10.0f, 10.0f, 200.0f, 22.0f }, colour::text, 14.0f, juce::Justification::centredLeft);
        label (g, parts[1], { waveformArea.getX() + 220.0f, 10.0f, waveformArea.getWidth() - 220.0f, 22.0f }, colour::textDim, 12.0f,
               juce::Justification::centredRight);

        // The well the waveform views draw into: a darker inset with a thin border and a centre line.
        g.setColour (colour::window);
        g.fillRoundedRectangle (waveformArea.expanded (3.0f), 5.0f);
        g.setColour (colour::line);
        g.drawRoundedRectangle (waveformArea.expanded (3.5f), 5.0f, 1.0f);
        g.setColour (colour::line.withAlpha (0.5f));
        g.fillRect (waveformArea.getX(), waveformArea.getCentreY(), waveformArea.getWidth(), 1.0f);
    }

    void recordButton (juce::Graphics& g, const Face& f) { glyphButton (g, f, dot, colour::danger); }
    void stopButton (juce::Graphics& g, const Face& f) { glyphButton (g, f, square, colour::danger); }
    void pauseButton (juce::Graphics& g, const Face& f) { glyphButton (g, f, bars, colour::accentHi); }
    void resumeButton (juce::Graphics& g, const Face& f) { glyphButton (g, f, triangle, colour::accentHi); }
    void playButton (juce::Graphics& g, const Face& f) { glyphButton (g, f, triangle, colour::accentHi); }
    void saveButton (juce::Graphics& g, const Face& f) { glyphButton (g, f, arrowIntoTray, colour::accentHi); }
}
