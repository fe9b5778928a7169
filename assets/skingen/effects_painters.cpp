// The effect page's background: the editor's surface with its tool strip on the left, the
// plug-in list's column on the right.
#include "effects_painters.h"
#include "style.h"

namespace skingen::paint
{
    namespace
    {
        using namespace style;
        using juce::Colour;
        using juce::Rectangle;

        // Where the page's own controls sit: the three buttons along the top of the editor,
        // the plug-in list's column (its two buttons, its caption, then its rows).
        constexpr float columnX = 450.0f, toolStripHeight = 30.0f, columnHeaderHeight = 80.0f;

        // A faint grid of dots where the editor's boxes are placed.
        void dotGrid (juce::Graphics& g, Rectangle<float> area, float step)
        {
            g.setColour (colour::line.withAlpha (0.55f));
            for (float y = area.getY() + step * 0.5f; y < area.getBottom(); y += step)
                for (float x = area.getX() + step * 0.5f; x < area.getRight(); x += step)
                    g.fillRect (x, y, 1.5f, 1.5f);
        }
    }

    void effectPage (juce::Graphics& g, const Face& f)
    {
        const auto r = f.area;
        const auto text = captions (f, 2);
        g.fillAll (colour::page);

        // The editor's surface under the tool strip, and the strip with the page's title
        // after the buttons (they take 5 to 265).
        const Rectangle<float> editorArea (0.0f, toolStripHeight, columnX, r.getHeight() - toolStripHeight);
        dotGrid (g, editorArea.reduced (6.0f), 24.0f);

        const Rectangle<float> strip (0.0f, 0.0f, columnX, toolStripHeight);
        g.setGradientFill (juce::ColourGradient::vertical (Colour (0xff252b34), 0.0f, Colour (0xff1e232b), toolStripHeight));
        g.fillRect (strip);
        g.setColour (colour::cardBorder);
        g.fillRect (strip.withTop (toolStripHeight - 1.0f));
        sectionTitle (g, text[0], { 282.0f, 0.0f, columnX - 292.0f, toolStripHeight });

        // The hint under the editor's surface.
        label (g, text[1], { 12.0f, r.getHeight() - 28.0f, columnX - 24.0f, 20.0f }, colour::textDim, 12.0f,
               juce::Justification::centredLeft);

        // The plug-in list's column: a raised side panel; its header (the scan and import
        // buttons and the caption) a little darker than the rows.
        const Rectangle<float> column (columnX, 0.0f, r.getWidth() - columnX, r.getHeight());
        g.setColour (colour::card);
        g.fillRect (column);
        g.setColour (Colour (0xff191d23));
        g.fillRect (column.withHeight (columnHeaderHeight));
        g.setColour (colour::cardBorder);
        g.fillRect (column.withWidth (1.0f));
        g.fillRect (column.withY (columnHeaderHeight - 1.0f).withHeight (1.0f));

        // Faint row lines where the list's entries appear, so an empty list still reads as one.
        g.setColour (colour::cardBorder.withAlpha (0.5f));
        for (float y = columnHeaderHeight + 22.0f; y < r.getHeight(); y += 22.0f)
            g.fillRect (columnX + 6.0f, y, column.getWidth() - 12.0f, 1.0f);
    }
}
