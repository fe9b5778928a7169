#pragma once
// Helpers for tests that run the device side against the real simulated device library.
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>
#include "device/main_page_link.h"
#include "support/program_folder.h"
#include "support/scoped_env.h"

class hard_panel;

// The simulated tarvolink library as built, and its control calls (looked up by name in
// the same loaded instance the panel binds).
class SimulatedDeviceLibrary
{
public:
    // The build's libraries: the program folder's, and the variant without SendUIPara.
    static juce::File built();
    static juce::File withoutSendUIPara();

    // Puts `library` into a program folder under the name the panel loads. A link, so every
    // test of the process shares one loaded instance (and one event thread) per library file.
    static void installInto (const ScopedProgramFolder& folder, const juce::File& library);

    // A private copy: a fresh instance that nothing has initialised yet.
    static juce::File freshCopy (const juce::File& folder);

    explicit SimulatedDeviceLibrary (const juce::File& programFolder);
    ~SimulatedDeviceLibrary();

    bool isLoaded() const;
    void* find (const char* name) const;

    int command (const juce::String& line, juce::String* reply = nullptr);
    void connect (const char* model);
    void remove();
    void event (int code);
    void setParameter (int index, int value);
    void setParameters (const juce::uint8* block27);
    void setBattery (int raw);
    void setAutoConnect (int delayMs, const char* model);
    void reset();
    bool waitIdle (int timeoutMs = 30000);   // generous: event delivery under TSan on a loaded machine is slow
    int sendCount();
    std::vector<juce::uint8> sentBlock (int index);     // -1 the last
    std::vector<juce::uint8> deviceBlock();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The main page as the device page sees it (a MainPageLink): it holds the device page as
// the real main page does, disabled until a connection, and records every call and every
// message it is posted, as it handles them ("disconnected", "connecting", "connected", then
// the message's command and argument). Its end makes the main page's exit send first.
class RecordingMainPage : public juce::Component,
                          public juce::MessageListener,
                          public MainPageLink
{
public:
    RecordingMainPage();
    ~RecordingMainPage() override;

    void deviceDisconnected() override;
    void deviceConnecting() override;
    void deviceConnected() override;
    void postToMainPage (const juce::String& command, const juce::String& argument) override;
    driver_settings_view* driverSettingsView() const override { return nullptr; }
    void handleMessage (const juce::Message&) override;

    hard_panel* devicePage() const noexcept { return page.get(); }

    juce::StringArray log;

private:
    std::unique_ptr<hard_panel> page;
};

// The main window as the device page sees it: records its command messages.
class RecordingWindow : public juce::DocumentWindow
{
public:
    RecordingWindow() : DocumentWindow ("test", juce::Colours::black, 0, false) {}
    void handleCommandMessage (int id) override { commands.add (id); }
    juce::Array<int> commands;
};

// Records every alert window as it is made (title, message, buttons) and closes it as a
// user would, by clicking one of its buttons once it has been open for holdMs: the first of
// `buttonsToClick` that the box has (boxes in a row may each want another answer).
class AlertWatcher : private juce::Timer
{
public:
    struct Seen { juce::String title, message; juce::StringArray buttons; };

    explicit AlertWatcher (juce::String buttonToClick, int holdMs = 0);
    explicit AlertWatcher (juce::StringArray buttonsToClick, int holdMs = 0);
    ~AlertWatcher() override;

    juce::Array<Seen> seen;

private:
    struct RecordingLook;
    void timerCallback() override;
    std::unique_ptr<RecordingLook> look;
    juce::LookAndFeel* previousLook;
    juce::StringArray buttons;
    int holdMs;
    juce::Component* current = nullptr;
    juce::uint32 openedAt = 0;
};

// Lets every event the library has reported, and everything they posted, be handled.
void settle_device_events (SimulatedDeviceLibrary& sim);

// Standard output of the code under test, while it lives.
class CapturedStdout
{
public:
    CapturedStdout();
    ~CapturedStdout();
    juce::String text();   // ends the capture
private:
    bool active = true;
    juce::String captured;
};

#include <gtest/gtest.h>

// A main page (recording) in a main window (recording), bound to the simulated device.
class DevicePageTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Which library the program folder gets before the page is built.
    virtual juce::File libraryUnderTest() { return SimulatedDeviceLibrary::built(); }

    void buildPage();
    void destroyPage();
    void settle() { settle_device_events (*sim); }
    void connect (const char* model = "ZR7");
    hard_panel& device();
    juce::StringArray takeLog();

    ScopedProgramFolder folder;
    std::unique_ptr<SimulatedDeviceLibrary> sim;
    std::unique_ptr<RecordingWindow> window;
    std::unique_ptr<RecordingMainPage> page;
};
