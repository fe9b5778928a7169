#pragma once
#include <juce_graphics/juce_graphics.h>

// The panel's own default skin, drawn at build time. Every image file is one row of the
// table in skin_table.cpp: its name, its size, the painter that draws it, the state of
// the control it shows and the texts it carries in each language.
namespace skingen
{
    // Which face of a control an image shows.
    enum class State { normal, over, down, on, disabled };

    // What a painter gets: the image's area (its whole size), the face to draw and the
    // text of the row in the language being drawn.
    struct Face
    {
        juce::Rectangle<float> area;
        State state;
        juce::String text;
        bool english;
    };

    using Painter = void (*) (juce::Graphics&, const Face&);

    struct SkinImage
    {
        // Windows-style path. A name that starts with a backslash lies under the program
        // folder and is drawn once ("\icon.png"); any other lies under ui\ktcn\ and
        // ui\kten\ and is drawn for each language ("PANEL\title1.jpg"). The extension
        // picks the format: .png keeps transparency, .jpg is opaque.
        const char* name;
        int width, height;
        Painter paint;
        State state;
        const char* chinese;   // UTF-8 text for the ktcn image, or nullptr
        const char* english;   // text for the kten image, or nullptr
    };

    // The table; it ends with a row whose name is nullptr.
    extern const SkinImage skinImages[];

    // Draws one row for one language.
    juce::Image render (const SkinImage& row, bool english);
}
