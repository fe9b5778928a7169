#pragma once
#include <juce_graphics/juce_graphics.h>
#include <vector>

// Start-up help for the pages: decodes the pictures (PNG and JPEG) of some skin folders, or
// single pictures of a folder ("PANEL\\bk.jpg", "PANEL\\*.png"), on all cores at once, so
// that the pages' own one-by-one loads at construction, and their first paint, find them in
// the image cache.

// One entry of a preload: a folder, or a picture or pattern of a folder, named as above. A
// single picture may name the one area of it that is drawn (skin::load_image's part).
struct SkinPictures
{
    SkinPictures (const char* entryName) : name (entryName) {}
    SkinPictures (const juce::String& entryName, juce::Rectangle<int> area = {}) : name (entryName), part (area) {}

    bool operator== (const SkinPictures& other) const { return name == other.name && part == other.part; }
    bool operator!= (const SkinPictures& other) const { return ! operator== (other); }

    juce::String name;
    juce::Rectangle<int> part;
};
using SkinPictureList = std::vector<SkinPictures>;

// Begins decoding the pictures of these entries of a language folder ("ktcn\" or "kten\")
// on background threads and returns at once. The program's entry calls it before the
// framework starts, so the decoding runs while the window system is being set up on the main
// thread; the next preload_skin_pictures takes what it decoded.
void begin_skin_preload (const juce::String& languageFolder, const SkinPictureList& entries);

// The pictures of these entries of the current skin folder, all in the image cache: first
// those an earlier begin_skin_preload decoded (waiting for it to finish), then the rest,
// decoded here. Keep the returned images until the pages' loads are done.
juce::Array<juce::Image> preload_skin_pictures (const SkinPictureList& entries);
