#include "skin/held_picture.h"
#include "skin/skin_image.h"

namespace skin
{
void HeldPicture::drawAt (juce::Graphics& g, int x, int y)
{
    if (image.isNull())
    {
        if (! area.isEmpty() && ! g.clipRegionIntersects (area.withPosition (x, y)))
            return;
        image = skin_image (name, area);
    }
    draw_image_at (g, image, x, y);
}
}
