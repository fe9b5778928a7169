#pragma once
#include <juce_graphics/juce_graphics.h>

// Start-up help for the pages: decodes every PNG picture of some skin folders on all cores
// at once, so that the pages' own one-by-one loads at construction find them in the image
// cache. Keep the returned images until those loads are done. The JPEG backgrounds are
// left to the first paint, which comes once the window is on screen.
juce::Array<juce::Image> preload_skin_pictures (const juce::StringArray& folders);
