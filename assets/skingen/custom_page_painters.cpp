// Pictures of the custom preset page: its background with the captions of its two rows,
// and its two command buttons.
#include "custom_page_painters.h"
#include "main_page_painters.h"
#include "style.h"

namespace skingen::paint
{
    using namespace style;
    using juce::Colour;
    using juce::Path;
    using juce::Rectangle;

    namespace
    {
        const Colour card { 0xff1f242c };
        const Colour cardBorder { 0xff2b323d };

        // Where the page puts its controls (page coordinates): the preset row at y 76 and the
        // switch row at y 177, both starting at x 99.
        constexpr float left = 99.0f, right = 678.0f;

        void rowCard (juce::Graphics& g, float top, float bottom)
        {
            const auto r = Rectangle<float> (left - 16.0f, top, right - left + 32.0f, bottom - top);
            g.setColour (card);
            g.fillRoundedRectangle (r, 8.0f);
            g.setColour (cardBorder);
            g.drawRoundedRectangle (r.reduced (0.5f), 8.0f, 1.0f);
        }

        void title (juce::Graphics& g, const juce::String& text, float y)
        {
            g.setColour (colour::accent);
            g.fillRoundedRectangle (left - 16.0f, y + 2.0f, 3.0f, 12.0f, 1.5f);
            label (g, text, { left - 8.0f, y, 300.0f, 16.0f }, colour::text, 14.0f, juce::Justification::centredLeft);
        }

        // A button face with a glyph and its caption side by side, centred together.
        template <typename Glyph>
        void commandButton (juce::Graphics& g, const Face& f, Glyph glyph)
        {
            const auto r = f.area.reduced (1.0f);
            buttonFace (g, r, f.state, 6.0f);
            const auto ink = faceInk (f.state);
            const float textWidth = juce::jmin (r.getWidth() - 30.0f, font (13.0f).getStringWidthFloat (f.text) + 2.0f);
            auto content = r.withSizeKeepingCentre (16.0f + 6.0f + textWidth, r.getHeight());
            glyph (g, Rectangle<float> (content.getX(), r.getCentreY() - 7.0f, 14.0f, 14.0f),
                   f.state == State::disabled ? colour::textOff : colour::accentHi);
            label (g, f.text, content.withTrimmedLeft (20.0f), ink, 13.0f, juce::Justification::centredLeft);
        }

        // Two arrows chasing round a circle.
        void refreshGlyph (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            const auto centre = r.getCentre();
            const float radius = r.getWidth() * 0.4f, pi = juce::MathConstants<float>::pi;
            for (int half = 0; half < 2; ++half)
            {
                const float from = pi * (float) half + 0.35f, to = from + pi - 0.7f;
                Path arc;
                arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
                stroke (g, arc, c, 1.6f);
                const juce::Point<float> tip (centre.x + radius * std::sin (to), centre.y - radius * std::cos (to));
                Path head;
                head.addTriangle (tip.x - 2.6f, tip.y - 2.6f, tip.x + 2.6f, tip.y - 2.6f, tip.x, tip.y + 2.0f);
                head.applyTransform (juce::AffineTransform::rotation (to + pi * 0.5f, tip.x, tip.y));
                g.setColour (c);
                g.fillPath (head);
            }
        }

        // An arrow down into a tray: into the device's own memory.
        void saveGlyph (juce::Graphics& g, Rectangle<float> r, Colour c)
        {
            Path arrow;
            arrow.startNewSubPath (r.getCentreX(), r.getY() + 1.0f);
            arrow.lineTo (r.getCentreX(), r.getY() + r.getHeight() * 0.62f);
            arrow.startNewSubPath (r.getCentreX() - 4.0f, r.getY() + r.getHeight() * 0.36f);
            arrow.lineTo (r.getCentreX(), r.getY() + r.getHeight() * 0.62f);
            arrow.lineTo (r.getCentreX() + 4.0f, r.getY() + r.getHeight() * 0.36f);
            Path tray;
            tray.startNewSubPath (r.getX() + 1.0f, r.getY() + r.getHeight() * 0.6f);
            tray.lineTo (r.getX() + 1.0f, r.getBottom() - 1.0f);
            tray.lineTo (r.getRight() - 1.0f, r.getBottom() - 1.0f);
            tray.lineTo (r.getRight() - 1.0f, r.getY() + r.getHeight() * 0.6f);
            stroke (g, arrow, c, 1.6f);
            stroke (g, tray, c, 1.6f);
        }
    }

    void customPageBackground (juce::Graphics& g, const Face& f)
    {
        pageBackground (g, f);   // the plain page of the page area, as behind the device page

        const auto text = juce::StringArray::fromTokens (f.text, "|", {});

        // The preset row: download, the list, the device's save; a hint under the list.
        title (g, text[0], 28.0f);
        rowCard (g, 56.0f, 134.0f);
        label (g, text[1], { 306.0f, 110.0f, 230.0f, 16.0f }, colour::textDim, 12.0f);

        // The switch row: two on/off pairs, each with its caption in front.
        title (g, text[2], 146.0f);
        rowCard (g, 166.0f, 216.0f);
        label (g, text[3], { left, 177.0f, 160.0f, 28.0f }, colour::text, 13.0f, juce::Justification::centredLeft);
        label (g, text[4], { 384.0f, 177.0f, 136.0f, 28.0f }, colour::text, 13.0f, juce::Justification::centredLeft);
        g.setColour (cardBorder);
        g.fillRect (372.0f, 176.0f, 1.0f, 30.0f);
    }

    void refreshButton (juce::Graphics& g, const Face& f) { commandButton (g, f, refreshGlyph); }
    void saveSelfButton (juce::Graphics& g, const Face& f) { commandButton (g, f, saveGlyph); }
}
