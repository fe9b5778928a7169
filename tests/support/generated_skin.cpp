#include "support/generated_skin.h"
#include "support/device_test_support.h"
#include <gtest/gtest.h>

namespace
{
    juce::File skinFile (const char* language, const juce::String& name)
    {
        return SimulatedDeviceLibrary::built().getParentDirectory().getChildFile ("ui").getChildFile (language)
                   .getChildFile (name.replaceCharacter ('\\', '/'));
    }
}

void add_toggle_pictures (std::vector<SkinPicture>& pictures, const juce::String& folder, int width, int height, bool hasText)
{
    for (int i = 1; i <= 4; ++i)
        pictures.push_back ({ folder + juce::String (i) + ".png", width, height, hasText });
}

void expect_in_generated_skin (const std::vector<SkinPicture>& pictures)
{
    for (auto& picture : pictures)
    {
        for (auto* language : { "ktcn", "kten" })
        {
            auto image = juce::ImageFileFormat::loadFrom (skinFile (language, picture.name));
            ASSERT_TRUE (image.isValid()) << language << "\\" << picture.name << " is missing (is the skin target built?)";
            EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (picture.width, picture.height)) << picture.name;
        }
        if (picture.hasText)
        {
            EXPECT_FALSE (skinFile ("ktcn", picture.name).hasIdenticalContentTo (skinFile ("kten", picture.name))) << picture.name;
        }
    }
}

void expect_distinct_toggle_faces (const std::vector<juce::String>& folders)
{
    for (auto& folder : folders)
        for (int i = 1; i <= 4; ++i)
            for (int j = i + 1; j <= 4; ++j)
                EXPECT_FALSE (skinFile ("ktcn", folder + juce::String (i) + ".png")
                                  .hasIdenticalContentTo (skinFile ("ktcn", folder + juce::String (j) + ".png")))
                    << folder << i << " and " << j;
}
