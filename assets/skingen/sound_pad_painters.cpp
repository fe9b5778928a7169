// Pictures of the sound-effect pad: the tiles of the sound buttons with their delete and
// key menu buttons, and the import button.
#include "sound_pad_painters.h"
#include "style.h"

namespace skingen::paint
{
using namespace style;
using juce::Colour;
using juce::Path;
using juce::Rectangle;

namespace
{
    // The flat face all parts of a sound button share: it is cut at any height, so it has no
    // bottom edge; a highlight on top parts the name from the key below it.
    Colour tileFill (State state)
    {
        switch (state)
        {
            case State::over: return colour::surfaceOver;
            case State::down: return colour::accentLo;
            default:          return colour::surface;
        }
    }

    void tile (juce::Graphics& g, const Face& f)
    {
        g.setColour (tileFill (f.state));
        g.fillAll();
        g.setColour (f.state == State::down ? colour::accent : colour::lineOver);
        g.fillRect (0.0f, 0.0f, f.area.getWidth(), 1.0f);
        g.setColour (colour::window.withAlpha (0.6f));
        g.fillRect (f.area.getRight() - 1.0f, 0.0f, 1.0f, f.area.getHeight());
    }

    Colour glyphInk (State state)
    {
        return state == State::normal ? colour::textDim : juce::Colours::white;
    }
}

void soundTile (juce::Graphics& g, const Face& f)
{
    tile (g, f);
    // A short accent bar on the left of the name.
    g.setColour (f.state == State::normal ? colour::accentLo : colour::accentHi);
    g.fillRect (0.0f, 1.0f, 2.0f, f.area.getHeight() - 1.0f);
}

void soundDelete (juce::Graphics& g, const Face& f)
{
    tile (g, f);
    const auto c = f.area.getCentre();
    Path cross;
    cross.startNewSubPath (c.x - 3.5f, c.y - 3.5f);
    cross.lineTo (c.x + 3.5f, c.y + 3.5f);
    cross.startNewSubPath (c.x + 3.5f, c.y - 3.5f);
    cross.lineTo (c.x - 3.5f, c.y + 3.5f);
    stroke (g, cross, f.state == State::normal ? colour::textDim : colour::danger.brighter (0.3f), 1.6f);
}

void soundKeyMenu (juce::Graphics& g, const Face& f)
{
    tile (g, f);
    const auto c = f.area.getCentre();
    Path arrow;
    arrow.addTriangle (c.x - 4.0f, c.y - 2.0f, c.x + 4.0f, c.y - 2.0f, c.x, c.y + 3.0f);
    g.setColour (glyphInk (f.state));
    g.fillPath (arrow);
}

void importButton (juce::Graphics& g, const Face& f)
{
    const auto r = f.area.reduced (1.0f);
    buttonFace (g, r, f.state == State::on ? State::down : f.state, 6.0f);
    const auto ink = faceInk (f.state == State::on ? State::down : f.state);

    // A plus in front of the caption.
    const float s = 10.0f;
    auto content = r.withSizeKeepingCentre (juce::jmin (r.getWidth() - 8.0f, 84.0f), r.getHeight());
    auto plusArea = Rectangle<float> (content.getX() + 2.0f, r.getCentreY() - s * 0.5f, s, s);
    Path plus;
    plus.startNewSubPath (plusArea.getCentreX(), plusArea.getY());
    plus.lineTo (plusArea.getCentreX(), plusArea.getBottom());
    plus.startNewSubPath (plusArea.getX(), plusArea.getCentreY());
    plus.lineTo (plusArea.getRight(), plusArea.getCentreY());
    stroke (g, plus, f.state == State::disabled ? colour::textOff : colour::accentHi, 2.0f);
    label (g, f.text, content.withTrimmedLeft (s + 6.0f), ink, 13.0f);
}
}
