#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace skin
{
    // A skin picture a component paints at every repaint (a page's background): looked up at
    // its first paint, so it is decoded once the window is on screen, and then held for the
    // component's life. The image cache drops a picture nobody else holds after a few quiet
    // seconds, and decoding a page background again would stall the next repaint, the one a
    // device event brings, by 10-30 ms on the message thread.
    class HeldPicture
    {
    public:
        // With a `part`, that area of the picture alone (see load_image). A part's size is known
        // before it is decoded, so it waits for a paint whose clip reaches it.
        explicit HeldPicture (const char* skinName, juce::Rectangle<int> part = {}) : name (skinName), area (part) {}

        // As draw_image_at; a missing picture is looked up again at the next paint.
        void drawAt (juce::Graphics& g, int x = 0, int y = 0);

    private:
        const char* name;
        juce::Rectangle<int> area;
        juce::Image image;
    };
}
