#pragma once
#include "skingen.h"

// The common look of the generated skin: one dark palette, one accent, one face, and the
// pieces every control is built from. Painters for new pages build on these so the whole
// panel stays one piece.
namespace skingen::style
{
    namespace colour
    {
        const juce::Colour window      { 0xff14171c };   // deepest background
        const juce::Colour page        { 0xff1b1f26 };   // page background, behind opaque controls
        const juce::Colour surface     { 0xff2c343f };   // raised control face
        const juce::Colour surfaceOver { 0xff36404c };
        const juce::Colour surfaceDown { 0xff232a33 };
        const juce::Colour groove      { 0xff0d1014 };   // slider tracks
        const juce::Colour line        { 0xff3d4754 };   // borders
        const juce::Colour lineOver    { 0xff5a6676 };
        const juce::Colour text        { 0xffe8ecf1 };
        const juce::Colour textDim     { 0xff9aa4b2 };
        const juce::Colour textOff     { 0xff59626e };   // disabled text and glyphs
        const juce::Colour faceOff     { 0xff22272e };   // disabled face
        const juce::Colour accent      { 0xff2bb6d6 };
        const juce::Colour accentHi    { 0xff67d5ee };
        const juce::Colour accentLo    { 0xff1a7f97 };
        const juce::Colour card        { 0xff1f242c };   // a group of controls on the page
        const juce::Colour cardBorder  { 0xff2b323d };
        const juce::Colour danger      { 0xffe5484d };
        const juce::Colour dangerDown  { 0xffb3363b };
    }

    // The skin's face (WenQuanYi Micro Hei: Chinese and Latin) at a pixel height.
    juce::Font font (float height);

    // One line of text in an area, shrunk to fit its width.
    void label (juce::Graphics&, const juce::String&, juce::Rectangle<float> area, juce::Colour, float height,
               juce::Justification = juce::Justification::centred);

    // A group's rounded card on the page background.
    void card (juce::Graphics&, juce::Rectangle<float> area, float corner = 8.0f);
    // A group's caption with a short accent bar in front of it.
    void sectionTitle (juce::Graphics&, const juce::String&, juce::Rectangle<float> area);

    // A rounded control face by state: surface, lighter under the mouse, darker pressed,
    // accent-filled when on, flat and dim when disabled.
    void buttonFace (juce::Graphics&, juce::Rectangle<float> area, State, float corner = 6.0f);
    // The colour of text or a glyph on buttonFace for a state.
    juce::Colour faceInk (State);

    // A slider groove (rounded bar) along an area.
    void groove (juce::Graphics&, juce::Rectangle<float> bar, bool enabled);
    // A round slider thumb filling an area.
    void roundThumb (juce::Graphics&, juce::Rectangle<float> area, State);

    // The captions of a row's text, separated by '|', at least `count` of them (missing ones empty).
    juce::StringArray captions (const Face&, int count);

    // A light: a disc with eight rays, within a square area.
    void lamp (juce::Graphics&, juce::Rectangle<float> area, juce::Colour);

    // The panel's mark: a microphone outline, stroked within an area.
    void microphone (juce::Graphics&, juce::Rectangle<float> area, juce::Colour, float thickness);

    // Stroke of a path with round joins and caps.
    void stroke (juce::Graphics&, const juce::Path&, juce::Colour, float thickness);
}
