#pragma once
#include <juce_gui_extra/juce_gui_extra.h>
#include "core/app_properties.h"
#include "skin/dialog_lookfeel.h"
#include "deskpanel_version.h"

class MainHostWindow;
class mytrayicon;
namespace platform
{
    class InstanceChannel;
    class SystemQuitRequests;
}

class PluginHostApp : public juce::JUCEApplication
{
public:
    PluginHostApp();
    ~PluginHostApp() override;

    const juce::String getApplicationName() override    { return applicationName(); }
    const juce::String getApplicationVersion() override { return DESKPANEL_VERSION; }
    bool moreThanOneInstanceAllowed() override;

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;
    void suspended() override {}
    void resumed() override {}
    void unhandledException (const std::exception*, const juce::String&, int) override {}

    // "tarvoPanel" in the English interface, "塔沃控制面板" otherwise.
    static juce::String applicationName();
    // The name a second start announces itself with: always the Chinese one, since the
    // language flag is not set yet when the instance check runs.
    static juce::String instanceName();
    // True for a second start's text ("塔沃控制面板/" + its command line).
    static bool isSecondStartMessage (const juce::String& message);

    // Work that needs no framework, begun by the program's entry before the framework starts
    // (the skin pictures the first page shows), and again harmlessly by initialise.
    static void beginStartUpWork();

    static PluginHostApp* getApp();
    static juce::PropertiesFile::Options storageParameters();

    juce::ApplicationCommandManager commandManager;
    std::unique_ptr<AppProperties> appProperties;
    dialog_lookfeel defaultLook;
    std::unique_ptr<MainHostWindow> mainWindow;
    mytrayicon* trayIcon = nullptr;   // lives until the process ends

private:
    std::unique_ptr<platform::InstanceChannel> secondStartChannel;
    std::unique_ptr<platform::SystemQuitRequests> systemQuitRequests;
};

juce::JUCEApplicationBase* createApplication();

// The user settings of the application properties; null before initialise or without an app.
juce::PropertiesFile* app_user_settings();
