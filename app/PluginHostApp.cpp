#include "app/PluginHostApp.h"
#include "app/MainHostWindow.h"
#include "core/app_state.h"
#include "core/first_picture.h"
#include "app/dll_load_thread.h"
#include "app/mytrayicon.h"
#include "core/process_globals.h"
#include "effects/FilterGraph.h"
#include "effects/PluginWindow.h"
#include "platform/reentrant_lock.h"
#include "platform/instance_channel.h"
#include "platform/quit_requests.h"
#include "platform/repaint_pump.h"
#include "platform/system.h"
#include "pages/left_panel.h"
#include "skin/skin_preload.h"

juce::JUCEApplicationBase* createApplication()
{
    return new PluginHostApp();
}

PluginHostApp* PluginHostApp::getApp()
{
    return dynamic_cast<PluginHostApp*> (juce::JUCEApplication::getInstance());
}

juce::PropertiesFile* app_user_settings()
{
    if (auto* app = PluginHostApp::getApp())
        if (app->appProperties != nullptr)
            return app->appProperties->getUserSettings();
    return nullptr;
}

PluginHostApp::PluginHostApp() = default;

bool PluginHostApp::moreThanOneInstanceAllowed()
{
    // One instance: on Windows by the framework's lock (machine-wide), on Linux by our
    // per-user lock, taken before the framework starts (see main).
    return ! platform::InstanceChannel::frameworkLockIsPerUser();
}

PluginHostApp::~PluginHostApp()
{
    systemQuitRequests.reset();
    mainWindow.reset();
    appProperties.reset();
}

juce::String PluginHostApp::applicationName()
{
    return english_ui ? juce::String ("tarvoPanel") : instanceName();
}

juce::String PluginHostApp::instanceName()
{
    return juce::String::fromUTF8 ("塔沃控制面板");
}

bool PluginHostApp::isSecondStartMessage (const juce::String& message)
{
    return message.startsWith (instanceName() + "/");
}

juce::PropertiesFile::Options PluginHostApp::storageParameters()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "tarvoPanel";
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Preferences";
    return options;
}

void PluginHostApp::beginStartUpWork()
{
    // In the language the flag will be set to in initialise: the main page takes them over
    // when it is built.
    begin_skin_preload (language_folder_for (is_english_language (platform::user_language())),
                        left_panel::firstPagePictures());
}

void PluginHostApp::initialise (const juce::String&)
{
    beginStartUpWork();
    platform::ignore_broken_pipe_signal();   // a preset server that resets the connection must not end us

    // A logout or `kill` quits the way "Exit Panel" does, on the message thread (handled
    // once the message loop runs, if it comes while the program is still being built).
    auto quitAsAsked = [this]
    { systemRequestedQuit(); };
    systemQuitRequests = std::make_unique<platform::SystemQuitRequests> (quitAsAsked);

    if (device_param_lock == nullptr)
        device_param_lock = never_deleted<platform::ReentrantLock>();   // the library thread may outlive us

    defaultLook.setUsingNativeAlertWindows (true);
    defaultLook.setDefaultSansSerifTypefaceName (juce::String::fromUTF8 ("微软雅黑"));
    juce::LookAndFeel::setDefaultLookAndFeel (&defaultLook);
    platform::keep_windows_repainting();

    english_ui = is_english_language (platform::user_language()) ? 1 : 0;

    appProperties = std::make_unique<AppProperties> (storageParameters());
    FilterGraph::userSettings = app_user_settings;   // "recentFilterGraphFiles"

    // What the window does not need for its first picture waits for it: the shared sound
    // device's set-up, the sound pad's player and hot keys (first_picture.h).
    wait_for_first_picture();
    mainWindow = std::make_unique<MainHostWindow>();
    mainWindow->setResizable (false, false);
    mainWindow->setTitleBarHeight (34);

    commandManager.registerAllCommandsForTarget (this);
    commandManager.registerAllCommandsForTarget (mainWindow.get());
    mainWindow->menuItemsChanged();

    trayIcon = never_deleted<mytrayicon> (mainWindow.get());

    // Last, the free pages building the window left in the heaps go back to the system.
    run_after_first_picture (platform::release_free_heap_pages);

    never_deleted<dll_load_thread>();   // made and left alone: never started or kept

    // A later start of the program hands its command line over here, in either language.
    secondStartChannel = std::make_unique<platform::InstanceChannel> ([this] (const juce::String& message)
    {
        if (isSecondStartMessage (message))
            anotherInstanceStarted (message.fromFirstOccurrenceOf ("/", false, false));
    });
}

void PluginHostApp::anotherInstanceStarted (const juce::String&)
{
    if (mainWindow != nullptr)
        mainWindow->setVisible (true);
}

void PluginHostApp::systemRequestedQuit()
{
    if (trayIcon != nullptr)
        trayIcon->removeIcon();

    if (mainWindow != nullptr)
    {
        PluginWindow::closeAllPluginWindows();
        // The main window has no graph editor, so there is no unsaved document to ask about.
    }

    quit();
}

void PluginHostApp::shutdown()
{
    // A quit that did not come through systemRequestedQuit (Ctrl+C) leaves no icon behind
    // either, nor one that still points to the main window.
    if (trayIcon != nullptr)
        trayIcon->removeIcon();

    secondStartChannel.reset();
    mainWindow.reset();
    appProperties.reset();
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    systemQuitRequests.reset();
}
