#pragma once
// The skin the build generated, as the page tests check it against what a page names.
#include <juce_core/juce_core.h>
#include <vector>

struct SkinPicture
{
    juce::String name;
    int w, h;
    bool hasText;
};
// A four-picture folder: "1" to "4" with the extension.
struct SkinFolder
{
    juce::String folder;
    int w, h;
    bool hasText;
    juce::String extension = ".png";
};

// Every picture and every folder's four pictures exist in both languages at their size;
// those with text differ between the languages, and a folder's four faces differ from one
// another.
void expect_skin_pictures (std::vector<SkinPicture> pictures, const std::vector<SkinFolder>& folders);
