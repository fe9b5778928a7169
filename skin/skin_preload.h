#pragma once
#include <juce_graphics/juce_graphics.h>

// Start-up help for the pages: decodes the pictures (PNG and JPEG) of some skin folders, or
// single pictures of a folder ("PANEL\\bk.jpg", "PANEL\\*.png"), on all cores at once, so
// that the pages' own one-by-one loads at construction, and their first paint, find them in
// the image cache.

// Begins decoding the pictures of these folders of a language folder ("ktcn\" or "kten\") on
// background threads and returns at once. The program's entry calls it before the framework
// starts, so the decoding runs while the window system is being set up on the main thread;
// the next preload_skin_pictures takes what it decoded.
void begin_skin_preload (const juce::String& languageFolder, const juce::StringArray& folders);

// The pictures of these folders of the current skin folder, all in the image cache: first
// those an earlier begin_skin_preload decoded (waiting for it to finish), then the rest,
// decoded here. Keep the returned images until the pages' loads are done.
juce::Array<juce::Image> preload_skin_pictures (const juce::StringArray& folders);
