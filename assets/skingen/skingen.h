#pragma once
#include <juce_graphics/juce_graphics.h>
#include <vector>

// The panel's own default skin, drawn at build time. Every image file is one row of a
// skin table (skin_table_*.cpp): its name, its size, the painter that draws it, the state
// of the control it shows and the texts it carries in each language.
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

    // The table is gathered from one file per area (skin_table_<area>.cpp), each holding its
    // rows and registering them in one line:
    //     const SkinTable table ("main page", rows);
    // A new page brings a file of its own; no shared list changes.
    struct SkinTable
    {
        template <size_t count>
        SkinTable (const char* area, const SkinImage (&rows)[count]) : SkinTable (area, rows, count) {}
        SkinTable (const char* area, const SkinImage* rows, size_t count);

        const char* area;
        const SkinImage* rows;
        size_t count;
    };

    // Every registered table, in area name order.
    std::vector<const SkinTable*> skin_tables();

    // Draws one row for one language.
    juce::Image render (const SkinImage& row, bool english);
}
