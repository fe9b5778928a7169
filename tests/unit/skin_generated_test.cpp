// The skin that the build draws (skingen) into the program folder.
#include "support/skin_test_support.h"
#include "skin/dialog_lookfeel.h"
#include "skin/my_toggle_lookfeel.h"
#include "skin/rotate_slider_look.h"

using namespace skin_test;

namespace
{
    juce::File buildFolder()
    {
        // The test binary lives in <build>/tests.
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
    }

    juce::File under (const juce::File& root, const juce::String& backslashPath)
    {
        return juce::File (root.getFullPathName() + backslashPath.replaceCharacter ('\\', '/'));
    }
}

// Every picture that the window frame and the shared looks ask for, at the size its
// control has, in both languages.
TEST (SkinGenerated, CoversEveryShellImage)
{
    struct Row { juce::String name; int w, h; };
    std::vector<Row> perLanguage = {
        { "PANEL\\title.jpg", 1390, 34 }, { "PANEL\\title1.jpg", 1008, 34 },
        { "efflist\\1.jpg", 230, 30 }, { "efflist\\2.jpg", 230, 30 }, { "efflist\\3.jpg", 230, 30 }, { "efflist\\4.jpg", 230, 30 },
    };
    for (auto* images : { &dialog_lookfeel::closeImages, &dialog_lookfeel::effectsImages, &dialog_lookfeel::updateImages })
        for (auto* file : { images->normal, images->over, images->down })
            perLanguage.push_back ({ juce::String (images->folder) + file, images == &dialog_lookfeel::updateImages ? 94 : 30, 34 });

    struct Slider { const char* folder; int trackW, trackH, thumbW, thumbH; bool disabledTrack; };
    const Slider sliders[] = {
        { "volVsliser\\",    12, 108, 12, 12, true },
        { "volHsliser\\",   108,  12, 12, 12, true },
        { "volBIGsliser\\", 432,  12, 12, 12, true },
        { "hxslider\\",     200,  50, 54, 50, false },
    };
    for (auto& s : sliders)
    {
        perLanguage.push_back ({ juce::String (s.folder) + "2.png", s.trackW, s.trackH });
        if (s.disabledTrack)
            perLanguage.push_back ({ juce::String (s.folder) + "1.png", s.trackW, s.trackH });
        for (int i = 1; i <= 4; ++i)
            perLanguage.push_back ({ juce::String (s.folder) + "th" + juce::String (i) + ".png", s.thumbW, s.thumbH });
    }

    const auto program = buildFolder().getChildFile ("program");
    std::vector<Row> files;
    for (auto& row : perLanguage)
        for (auto* language : { "\\ui\\ktcn\\", "\\ui\\kten\\" })
            files.push_back ({ language + row.name, row.w, row.h });
    files.push_back ({ "\\icon.png", 32, 32 });
    files.push_back ({ my_toggle_lookfeel::switchImage (false), 44, 24 });
    files.push_back ({ my_toggle_lookfeel::switchImage (true), 44, 24 });
    files.push_back ({ rotate_slider_look::knobImage(), 80, 87 });
    files.push_back ({ rotate_slider_look::pointerImage(), 12, 26 });

    for (auto& row : files)
    {
        auto image = juce::ImageFileFormat::loadFrom (under (program, row.name));
        ASSERT_TRUE (image.isValid()) << row.name << " is missing (is the skin target built?)";
        EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (row.w, row.h)) << row.name;
    }

    // The texts differ by language, so do the pictures that carry them.
    juce::MemoryBlock cn, en;
    under (program, "\\ui\\ktcn\\title\\update\\4.png").loadFileAsData (cn);
    under (program, "\\ui\\kten\\title\\update\\4.png").loadFileAsData (en);
    EXPECT_NE (cn, en);
}

// Two runs give the same bytes.
TEST (SkinGenerated, GeneratorIsRepeatable)
{
    const auto skingen = buildFolder().getChildFile ("tools/skingen");
    ASSERT_TRUE (skingen.existsAsFile());

    juce::TemporaryFile first, second;
    for (auto* out : { &first, &second })
    {
        juce::ChildProcess run;
        ASSERT_TRUE (run.start (juce::StringArray { skingen.getFullPathName(), out->getFile().getFullPathName() }));
        const auto output = run.readAllProcessOutput();
        ASSERT_TRUE (run.waitForProcessToFinish (120000));
        EXPECT_EQ (run.getExitCode(), 0u) << output;
    }

    auto a = first.getFile().findChildFiles (juce::File::findFiles, true);
    auto b = second.getFile().findChildFiles (juce::File::findFiles, true);
    ASSERT_EQ (a.size(), b.size());
    EXPECT_GT (a.size(), 70);
    for (auto& file : a)
    {
        auto other = second.getFile().getChildFile (file.getRelativePathFrom (first.getFile()));
        EXPECT_TRUE (file.hasIdenticalContentTo (other)) << file.getRelativePathFrom (first.getFile());
    }
    first.getFile().deleteRecursively();
    second.getFile().deleteRecursively();
}
