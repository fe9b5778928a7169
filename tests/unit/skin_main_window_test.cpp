// The main window as the user sees it, in each language: its image title bar, and the
// effects button that widens and narrows it. The title bar strip is compared loosely
// with a reference picture in tests/data; whole-window screenshots are left in
// <build>/tests/screenshots for a look. DESKPANEL_UPDATE_SKIN_REFERENCES=1 rewrites the
// references.
#include "support/skin_test_support.h"
#include "core/process_globals.h"
#include "app/PluginHostApp.h"
#include "app/MainHostWindow.h"
#include "app/mytrayicon.h"
#include <cstdlib>

using namespace skin_test;

namespace
{
    juce::File testsFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    }

    juce::File referenceFolder()
    {
        return juce::File (DESKPANEL_TEST_DATA_DIR);
    }

    // The application's properties file goes under $HOME: keep it off the user's.
    struct ScopedHome
    {
        ScopedHome() : old (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "")
        {
            home.createDirectory();
            setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        }
        ~ScopedHome()
        {
            setenv ("HOME", old.c_str(), 1);
            home.deleteRecursively();
        }
        std::string old;
        juce::File home { juce::File::createTempFile ("deskpanel-home") };
    };

    void savePng (const juce::Image& image, const juce::File& file)
    {
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    // Loose: the average channel difference stays small and few pixels differ much, so
    // font smoothing or JPEG noise elsewhere does not matter, a changed picture does.
    void expectLike (const juce::Image& shot, const juce::String& referenceName)
    {
        auto file = referenceFolder().getChildFile (referenceName);
        const bool update = std::getenv ("DESKPANEL_UPDATE_SKIN_REFERENCES") != nullptr;
        if (update || ! file.existsAsFile())
        {
            savePng (shot, file);
            if (! update)
                ADD_FAILURE() << "no reference " << referenceName << " yet: written, look at it and keep it";
            return;
        }

        auto reference = juce::ImageFileFormat::loadFrom (file);
        ASSERT_EQ (reference.getBounds(), shot.getBounds()) << referenceName;

        double total = 0;
        int far = 0;
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
            {
                auto a = shot.getPixelAt (x, y), b = reference.getPixelAt (x, y);
                const int d = std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
                            + std::abs (a.getBlue() - b.getBlue());
                total += d / 3.0;
                far += d > 150 ? 1 : 0;
            }
        const int pixels = shot.getWidth() * shot.getHeight();
        EXPECT_LT (total / pixels, 4.0) << referenceName;
        EXPECT_LT (far, pixels / 100) << referenceName;
    }

    juce::Image titleStrip (const juce::Image& shot)
    {
        return shot.getClippedImage ({ 0, 0, shot.getWidth(), 34 }).createCopy();   // the title bar alone
    }
}

class SkinMainWindow : public ::testing::TestWithParam<int> {};

TEST_P (SkinMainWindow, TitleBarAndEffectsButton)
{
    const int english = GetParam();
    const juce::String language = english ? "kten" : "ktcn";

    const auto built = testsFolder().getSiblingFile ("program");
    ASSERT_TRUE (built.getChildFile ("ui/" + language + "/PANEL/title1.jpg").existsAsFile())
        << "the generated skin is missing: build the skin target";

    SkinFolder folder;
    ASSERT_TRUE (built.getChildFile ("ui").copyDirectoryTo (folder.program.folder().getChildFile ("ui")));
    built.getChildFile ("icon.png").copyFileTo (folder.program.folder().getChildFile ("icon.png"));

    ScopedHome home;
    ScopedValue<int> languageFlag (english_ui, english);
    ScopedValue<int> width (wide_window, 0);

    PluginHostApp app;
    app.initialise ({});
    auto* window = app.mainWindow.get();
    ASSERT_NE (window, nullptr);

    // The title bar look is every window's default, with the system's message boxes
    // (JUCE has none on Linux, where it always reports them off).
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &app.defaultLook);
   #if JUCE_WINDOWS
    EXPECT_TRUE (app.defaultLook.isUsingNativeAlertWindows());
   #endif

    // The language comes from the system; here it is the test's. New title buttons
    // then load their pictures from this language's folder.
    english_ui = english;
    window->sendLookAndFeelChange();

    auto* effects = window->getEffectsButton();
    ASSERT_NE (effects, nullptr);
    EXPECT_EQ (window->getTitleBarHeight(), 34);
    EXPECT_EQ (effects->getBounds(), juce::Rectangle<int> (1007 - 172, 1, 30, 34));

    // Title buttons work only while their window is the active one, and other tests'
    // windows may take the focus at any time: activate, click, and try again if the
    // click found the button disabled.
    auto clickEffectsButton = [&] (int expectedWidth)
    {
        for (int attempt = 0; attempt < 10; ++attempt)
        {
            window->toFront (true);
            run_until ([&] { return window->isActiveWindow(); }, 1000);
            effects->triggerClick();
            if (run_until ([&] { return window->getWidth() == expectedWidth; }, 500))
                return true;
        }
        return false;
    };

    // The picture of the window as it looks while the user works in it (active), taken
    // in one go so no focus change can come between.
    auto snapshot = [&] (const char* name)
    {
        run_until ([&] { return ! effects->isDown(); });   // past the click's flash
        for (auto* b : { window->getCloseButton(), window->getMaximiseButton(), window->getMinimiseButton() })
            b->setEnabled (true);
        auto shot = window->createComponentSnapshot (window->getLocalBounds());
        savePng (shot, testsFolder().getChildFile ("screenshots/main_window_" + language + "_" + name + ".png"));
        return shot;
    };

    auto narrow = snapshot ("narrow");
    EXPECT_EQ (narrow.getWidth(), 1008);
    expectLike (titleStrip (narrow), "skin_title_" + language + "_narrow.png");

    EXPECT_TRUE (clickEffectsButton (1390));
    EXPECT_EQ (wide_window, 1);
    auto wide = snapshot ("wide");
    expectLike (titleStrip (wide), "skin_title_" + language + "_wide.png");

    EXPECT_TRUE (clickEffectsButton (1008));
    EXPECT_EQ (wide_window, 0);
    EXPECT_EQ (window->getHeight(), 600);

    app.shutdown();
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &app.defaultLook);
    delete app.trayIcon;   // the program keeps it to the end; a test must not
    app.trayIcon = nullptr;
}

INSTANTIATE_TEST_SUITE_P (Languages, SkinMainWindow, ::testing::Values (0, 1),
                          [] (const auto& testInfo) { return std::string (testInfo.param ? "English" : "Chinese"); });
