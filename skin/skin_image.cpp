#include "skin/skin_image.h"
#include "core/app_state.h"
#include "platform/paths.h"

namespace skin
{
skin_loader::skin_loader()
    : folder ("\\ui\\" + language_folder())
{
}

juce::Image skin_loader::operator() (const juce::String& name) const
{
    return program_image (folder + name);
}

juce::Image skin_image (const juce::String& name)
{
    return skin_loader() (name);
}

juce::Image program_image (const juce::String& backslashPath)
{
    return juce::ImageCache::getFromFile (platform::program_file (backslashPath));
}

void draw_image_at (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    if (image.isValid())
        g.drawImageAt (image, x, y);
}
}
