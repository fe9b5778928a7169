#pragma once
// The skin the build generated (skingen) into its program folder, checked picture by picture.
#include <juce_graphics/juce_graphics.h>
#include <vector>

// A picture of the skin named as the pages name it ("eq\Radio\4.png"), its size, and whether
// it carries words (so differs between the languages).
struct SkinPicture
{
    juce::String name;
    int width, height;
    bool hasText;
};

// The pictures of a toggle folder ("eq\Radio\"): 1.png to 4.png, all of one size.
void add_toggle_pictures (std::vector<SkinPicture>& pictures, const juce::String& folder, int width, int height, bool hasText);

// Every picture is there in both languages at its size; those with words differ between them.
void expect_in_generated_skin (const std::vector<SkinPicture>& pictures);

// The four faces of each toggle folder differ from one another.
void expect_distinct_toggle_faces (const std::vector<juce::String>& folders);
