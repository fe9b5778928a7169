// The application as a user meets it: one window that hides instead of closing, widens
// for the sound-effect panel, and comes back when the program is started again.
#include <gtest/gtest.h>
#include "app/MainHostWindow.h"
#include "effects/known_plugins.h"
#include "app/PluginHostApp.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "app/mytrayicon.h"
#include "platform/instance_channel.h"
#include "support/program_folder.h"

namespace
{
    // Sets the user's language for the start of the application.
    struct ScopedLanguage
    {
        explicit ScopedLanguage (const char* lang)
        {
            saved = getenv ("LANG") != nullptr ? getenv ("LANG") : "";
            unsetenv ("LC_ALL");
            unsetenv ("LC_MESSAGES");
            setenv ("LANG", lang, 1);
        }
        ~ScopedLanguage() { setenv ("LANG", saved.c_str(), 1); }
        std::string saved;
    };

    class RunningApp
    {
    public:
        explicit RunningApp (const char* lang) : language (lang)
        {
            app = std::make_unique<PluginHostApp>();
            app->initialise ({});
        }
        ~RunningApp()
        {
            app->shutdown();
            app.reset();
            english_ui = 0;
        }
        MainHostWindow& window() { return *app->mainWindow; }

        ScopedLanguage language;
        std::unique_ptr<PluginHostApp> app;
    };
}

class AppShell : public ::testing::Test
{
protected:
    ScopedProgramFolder program;
};

TEST_F (AppShell, StartsWithOneFixedSizeWindow)
{
    RunningApp running ("zh_CN.UTF-8");
    auto& w = running.window();

    EXPECT_TRUE (w.isVisible());
    EXPECT_EQ (w.getWidth(), 1008);
    EXPECT_EQ (w.getHeight(), 600);
    EXPECT_FALSE (w.isResizable());
    EXPECT_EQ (w.getTitleBarHeight(), 34);
    EXPECT_EQ (w.getName(), juce::String::fromUTF8 ("塔沃控制面板"));
    EXPECT_EQ (english_ui, 0);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &running.app->defaultLook);
    EXPECT_NE (device_param_lock, nullptr);
}

TEST_F (AppShell, EnglishInterfaceOutsideChinese)
{
    RunningApp running ("en_US.UTF-8");
    EXPECT_EQ (english_ui, 1);
    EXPECT_EQ (running.window().getName(), "tarvoPanel");
    EXPECT_EQ (running.app->getApplicationName(), "tarvoPanel");
}

TEST_F (AppShell, EffectsButtonWidensAndNarrowsTheWindow)
{
    RunningApp running ("zh_CN.UTF-8");
    auto& w = running.window();
    auto screen = juce::Desktop::getInstance().getDisplays().getDisplayForRect (w.getScreenBounds())->userArea;

    const int widths[] = { 1390, 1008, 1390 };
    for (auto expected : widths)
    {
        w.minimiseButtonPressed();
        EXPECT_EQ (w.getWidth(), expected);
        EXPECT_EQ (w.getHeight(), 600);
        EXPECT_EQ (wide_window, expected == 1390 ? 1 : 0);
        EXPECT_NEAR (w.getBounds().getCentreX(), screen.getCentreX(), 1);
    }
}

TEST_F (AppShell, CloseHidesAndASecondStartShowsAgain)
{
    for (auto* lang : { "zh_CN.UTF-8", "en_GB.UTF-8" })
    {
        RunningApp running (lang);
        auto& w = running.window();

        w.closeButtonPressed();
        EXPECT_FALSE (w.isVisible());
        EXPECT_NE (running.app->mainWindow, nullptr);

        // What a second start sends: the Chinese name in either language.
        ASSERT_TRUE (platform::InstanceChannel::sendToRunningInstance (PluginHostApp::instanceName() + "/"));
        EXPECT_TRUE (run_until ([&] { return w.isVisible(); })) << lang;

        // Anything else is ignored.
        w.closeButtonPressed();
        platform::InstanceChannel::sendToRunningInstance ("tarvoPanel/");
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        EXPECT_FALSE (w.isVisible()) << lang;
    }
}

TEST_F (AppShell, DeviceEventsHideAndShowTheEffectsButton)
{
    RunningApp running ("zh_CN.UTF-8");
    auto& w = running.window();
    auto* button = w.getEffectsButton();
    ASSERT_NE (button, nullptr);

    w.handleCommandMessage (0);
    EXPECT_FALSE (button->isVisible());
    EXPECT_FALSE (button->isEnabled());
    w.handleCommandMessage (1);
    EXPECT_TRUE (button->isVisible());
    EXPECT_TRUE (button->isEnabled());
}

TEST_F (AppShell, LayoutFollowsTheSettingsFile)
{
    struct Case { const char* ini; const char* folder; };
    const Case cases[] = {
        { "",                     "small\\" },    // no file: pmode 1
        { "[pset]\r\npmode=2\r\n", "normal\\" },
        { "[pset]\r\npmode=1\r\n", "small\\" },
    };
    for (auto& c : cases)
    {
        program.settingsFile().deleteFile();
        if (*c.ini != 0)
            program.writeSettings (c.ini);
        RunningApp running ("zh_CN.UTF-8");
        EXPECT_EQ (size_folder, c.folder) << c.ini;
    }
}

TEST_F (AppShell, ShutdownStoresTheWindowPosition)
{
    juce::File propertiesFile;
    {
        RunningApp running ("zh_CN.UTF-8");
        propertiesFile = app_user_settings()->getFile();
    }
    juce::PropertiesFile reread (propertiesFile, PluginHostApp::storageParameters());
    EXPECT_TRUE (reread.getValue ("mainWindowPos").isNotEmpty());
    EXPECT_TRUE (propertiesFile.getFullPathName().contains ("tarvoPanel"));
}

TEST_F (AppShell, AHugeStoredPluginListIsCutNotReplayed)
{
    // 10,000 entries (five times what is kept), as a plug-in list gone wrong might hold:
    // read back, only the first entries are kept (in their order), and the window comes up.
    juce::XmlElement list ("KNOWNPLUGINS");
    for (int i = 10000; --i >= 0;)   // prepended: appending walks the whole list each time
    {
        auto* e = new juce::XmlElement ("PLUGIN");
        list.prependChildElement (e);
        e->setAttribute ("name", "Plug-in " + juce::String (i));
        e->setAttribute ("format", "VST");
        e->setAttribute ("file", "/vst/plugin" + juce::String (i) + ".so");
        e->setAttribute ("uniqueId", juce::String::toHexString (i));
    }
    auto cut = first_known_plugins (list, maxKnownPlugins);
    ASSERT_EQ (cut->getNumChildElements(), maxKnownPlugins);
    EXPECT_EQ (cut->getTagName(), "KNOWNPLUGINS");
    EXPECT_EQ (cut->getChildElement (0)->getStringAttribute ("name"), "Plug-in 0");
    EXPECT_EQ (cut->getChildElement (maxKnownPlugins - 1)->getStringAttribute ("name"), "Plug-in " + juce::String (maxKnownPlugins - 1));
    EXPECT_EQ (first_known_plugins (*cut, maxKnownPlugins)->getNumChildElements(), maxKnownPlugins);

    {
        juce::PropertiesFile stored (PluginHostApp::storageParameters());
        stored.setValue ("pluginList", &list);
        ASSERT_TRUE (stored.save());
    }
    RunningApp running ("zh_CN.UTF-8");
    EXPECT_EQ (running.window().knownPluginList.getNumTypes(), maxKnownPlugins);
}

TEST_F (AppShell, AboutTextCarriesTheVersionLine)
{
    struct Case { int english; const char* versionFile; const char* expected; };
    const Case cases[] = {
        { 0, "1.2.3\nsecond line\n", "塔沃控制面板 1.2.3" },
        { 1, "1.2.3\n",              "Tarvo Panel1.2.3" },
        { 0, "",                     "塔沃控制面板 " },
        { 1, nullptr,                "Tarvo Panel" },
    };
    for (auto& c : cases)
    {
        english_ui = c.english;
        auto versionFile = program.file ("\\current_version.txt");
        versionFile.deleteFile();
        if (c.versionFile != nullptr)
            versionFile.replaceWithText (c.versionFile);
        EXPECT_EQ (mytrayicon::aboutText(), juce::String::fromUTF8 (c.expected));
    }
    english_ui = 0;
}
