#include "support/skin_pictures.h"
#include "support/device_test_support.h"
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

void expect_skin_pictures (std::vector<SkinPicture> pictures, const std::vector<SkinFolder>& folders)
{
    auto face = [] (const SkinFolder& f, int n)
    { return f.folder + juce::String (n) + f.extension; };
    for (auto& f : folders)
        for (int n = 1; n <= 4; ++n)
            pictures.push_back ({ face (f, n), f.w, f.h, f.hasText });

    const auto ui = SimulatedDeviceLibrary::built().getParentDirectory().getChildFile ("ui");
    auto file = [&] (const char* language, const juce::String& name)
    {
        return ui.getChildFile (language).getChildFile (name.replaceCharacter ('\\', '/'));
    };
    for (auto& picture : pictures)
    {
        for (auto* language : { "ktcn", "kten" })
        {
            auto image = juce::ImageFileFormat::loadFrom (file (language, picture.name));
            ASSERT_TRUE (image.isValid()) << language << "\\" << picture.name << " is missing (is the skin target built?)";
            EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (picture.w, picture.h)) << picture.name;
        }
        if (picture.hasText)
            EXPECT_FALSE (file ("ktcn", picture.name).hasIdenticalContentTo (file ("kten", picture.name))) << picture.name;
    }

    for (auto& f : folders)
        for (int i = 1; i <= 4; ++i)
            for (int j = i + 1; j <= 4; ++j)
                EXPECT_FALSE (file ("ktcn", face (f, i)).hasIdenticalContentTo (file ("ktcn", face (f, j))))
                    << f.folder << i << " and " << j;
}
