#include "support/device_test_support.h"
#include "core/app_state.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "platform/reentrant_lock.h"
#include "device/hard_panel.h"
#include "platform/dynamic_library.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
    juce::File buildFolder()
    {
        // Test binaries live in <build>/tests, the program folder is <build>/program.
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
    }

    template <typename Fn>
    Fn lookUp (const platform::DynamicLibrary& lib, const char* name)
    {
        auto* f = reinterpret_cast<Fn> (lib.find (name));
        if (f == nullptr)
            ADD_FAILURE() << "the simulated library lacks " << name;
        return f;
    }
}

juce::File SimulatedDeviceLibrary::built()
{
    return buildFolder().getChildFile ("program").getChildFile (platform::DynamicLibrary::nativeName ("tarvolink.dll"));
}

juce::File SimulatedDeviceLibrary::withoutSendUIPara()
{
    return buildFolder().getChildFile ("tests/variants").getChildFile (platform::DynamicLibrary::nativeName ("tarvolink_nosend.dll"));
}

void SimulatedDeviceLibrary::installInto (const ScopedProgramFolder& folder, const juce::File& library)
{
    auto target = folder.folder().getChildFile (platform::DynamicLibrary::nativeName ("tarvolink.dll"));
    target.deleteFile();
   #if JUCE_WINDOWS
    library.copyFileTo (target);   // Windows loads each copy as a module of its own
   #else
    library.createSymbolicLink (target, true);
   #endif
}

juce::File SimulatedDeviceLibrary::freshCopy (const juce::File& folder)
{
    auto target = folder.getChildFile (platform::DynamicLibrary::nativeName ("tarvolink.dll"));
    built().copyFileTo (target);
    return target;
}

//==============================================================================
struct SimulatedDeviceLibrary::Impl
{
    platform::DynamicLibrary lib;
};

SimulatedDeviceLibrary::SimulatedDeviceLibrary (const juce::File& programFolder) : impl (std::make_unique<Impl>())
{
    // Tests start with no device; each connects when it wants one.
    set_process_env ("DESKPANEL_SIM_AUTOCONNECT", "0");
    impl->lib.open (programFolder, "tarvolink.dll");
}

SimulatedDeviceLibrary::~SimulatedDeviceLibrary()
{
    if (isLoaded())
        reset();
}

bool SimulatedDeviceLibrary::isLoaded() const  { return impl->lib.isOpen(); }
void* SimulatedDeviceLibrary::find (const char* name) const { return impl->lib.find (name); }

int SimulatedDeviceLibrary::command (const juce::String& line, juce::String* reply)
{
    char buffer[8192] = {};
    auto f = lookUp<int (*) (const char*, char*, int)> (impl->lib, "sim_command");
    auto r = f != nullptr ? f (line.toRawUTF8(), buffer, (int) sizeof (buffer)) : -1;
    if (reply != nullptr)
        *reply = juce::String::fromUTF8 (buffer);
    return r;
}

void SimulatedDeviceLibrary::connect (const char* model)
{
    if (auto f = lookUp<int (*) (const char*)> (impl->lib, "sim_connect")) f (model);
}

void SimulatedDeviceLibrary::remove()
{
    if (auto f = lookUp<int (*)()> (impl->lib, "sim_remove")) f();
}

void SimulatedDeviceLibrary::event (int code)
{
    if (auto f = lookUp<int (*) (int)> (impl->lib, "sim_event")) f (code);
}

void SimulatedDeviceLibrary::setParameter (int index, int value)
{
    if (auto f = lookUp<int (*) (int, int)> (impl->lib, "sim_set_parameter")) f (index, value);
}

void SimulatedDeviceLibrary::setParameters (const juce::uint8* block)
{
    if (auto f = lookUp<int (*) (const unsigned char*)> (impl->lib, "sim_set_parameters")) f (block);
}

void SimulatedDeviceLibrary::setBattery (int raw)
{
    if (auto f = lookUp<int (*) (int)> (impl->lib, "sim_set_battery")) f (raw);
}

void SimulatedDeviceLibrary::setAutoConnect (int delayMs, const char* model)
{
    if (auto f = lookUp<int (*) (int, const char*)> (impl->lib, "sim_set_autoconnect")) f (delayMs, model);
}

void SimulatedDeviceLibrary::reset()
{
    if (auto f = lookUp<int (*)()> (impl->lib, "sim_reset")) f();
}

bool SimulatedDeviceLibrary::waitIdle (int timeoutMs)
{
    auto f = lookUp<int (*) (int)> (impl->lib, "sim_wait_idle");
    return f != nullptr && f (timeoutMs) == 0;
}

int SimulatedDeviceLibrary::sendCount()
{
    auto f = lookUp<int (*)()> (impl->lib, "sim_send_count");
    return f != nullptr ? f() : -1;
}

std::vector<juce::uint8> SimulatedDeviceLibrary::sentBlock (int index)
{
    std::vector<juce::uint8> block (27);
    auto f = lookUp<int (*) (int, unsigned char*)> (impl->lib, "sim_sent_block");
    if (f == nullptr || f (index, block.data()) != 0)
        block.clear();
    return block;
}

std::vector<juce::uint8> SimulatedDeviceLibrary::deviceBlock()
{
    std::vector<juce::uint8> block (27);
    if (auto f = lookUp<int (*) (unsigned char*)> (impl->lib, "sim_get_parameters"))
        f (block.data());
    return block;
}

//==============================================================================
struct AlertWatcher::RecordingLook : public juce::LookAndFeel_V4
{
    explicit RecordingLook (AlertWatcher& w) : watcher (w) {}

    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& b1, const juce::String& b2, const juce::String& b3,
                                          juce::MessageBoxIconType icon, int numButtons, juce::Component* associated) override
    {
        juce::StringArray buttons (b1, b2, b3);
        buttons.removeRange (numButtons, 3);
        watcher.seen.add ({ title, message, buttons });
        return LookAndFeel_V4::createAlertWindow (title, message, b1, b2, b3, icon, numButtons, associated);
    }

    AlertWatcher& watcher;
};

AlertWatcher::AlertWatcher (juce::String buttonToClick, int hold)
    : AlertWatcher (juce::StringArray (buttonToClick), hold)
{
}

AlertWatcher::AlertWatcher (juce::StringArray buttonsToClick, int hold)
    : look (std::make_unique<RecordingLook> (*this)),
      previousLook (&juce::LookAndFeel::getDefaultLookAndFeel()),
      buttons (std::move (buttonsToClick)), holdMs (hold)
{
    juce::LookAndFeel::setDefaultLookAndFeel (look.get());
    startTimer (5);
}

AlertWatcher::~AlertWatcher()
{
    stopTimer();
    juce::LookAndFeel::setDefaultLookAndFeel (previousLook);
}

void AlertWatcher::timerCallback()
{
    auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    if (box == nullptr)
        return;
    if (box != current)
    {
        current = box;
        openedAt = juce::Time::getMillisecondCounter();
    }
    if (juce::Time::getMillisecondCounter() - openedAt >= (juce::uint32) holdMs)
    {
        current = nullptr;
        auto answer = buttons[0];
        if (! seen.isEmpty())
            for (auto& b : buttons)
                if (seen.getLast().buttons.contains (b))
                {
                    answer = b;
                    break;
                }
        box->triggerButtonClick (answer);
    }
}

//==============================================================================
void settle_device_events (SimulatedDeviceLibrary& sim)
{
    EXPECT_TRUE (sim.waitIdle());
    // Two rounds: the events themselves, then what their handling posted to the main page.
    for (int round = 0; round < 2; ++round)
    {
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done] { *done = true; });
        EXPECT_TRUE (run_until ([done] { return *done; }, 5000));
    }
}

//==============================================================================
CapturedStdout::CapturedStdout()  { std::fflush (stdout); testing::internal::CaptureStdout(); }
CapturedStdout::~CapturedStdout() { text(); }

juce::String CapturedStdout::text()
{
    if (active)
    {
        std::fflush (stdout);
        captured = juce::String::fromUTF8 (testing::internal::GetCapturedStdout().c_str());
        active = false;
    }
    return captured;
}

//==============================================================================
RecordingMainPage::RecordingMainPage()
{
    page = std::make_unique<hard_panel> (*this);
    page->setBounds (186, 328, 822, 238);
    addAndMakeVisible (page.get());
    page->setEnabled (false);
}

RecordingMainPage::~RecordingMainPage()
{
    page->sendExitBlock (0);
    page.reset();
}

void RecordingMainPage::deviceDisconnected() { log.add ("disconnected"); }
void RecordingMainPage::deviceConnecting()   { log.add ("connecting"); }

void RecordingMainPage::deviceConnected()
{
    log.add ("connected");
    page->setEnabled (true);
}

void RecordingMainPage::postToMainPage (const juce::String& command, const juce::String& argument)
{
    post_my_message (*this, command, argument);
}

void RecordingMainPage::handleMessage (const juce::Message& message)
{
    if (auto* m = dynamic_cast<const my_message*> (&message))
        log.add ((m->command + " " + m->getArgument()).trim());
}

//==============================================================================

void DevicePageTest::SetUp()
{
    if (device_param_lock == nullptr)
        device_param_lock = never_deleted<platform::ReentrantLock>();   // as the application makes it
    english_ui = 0;
    set_device_name ("KT");
    folder.writeSettings ("[pset]\r\nlanguage=0\r\n");   // no language notice unless a test wants it

    auto library = libraryUnderTest();
    if (library != juce::File())
        SimulatedDeviceLibrary::installInto (folder, library);
    sim = std::make_unique<SimulatedDeviceLibrary> (folder.folder());
    if (sim->isLoaded())
        sim->reset();
}

void DevicePageTest::TearDown()
{
    destroyPage();
    window.reset();
    sim.reset();
    english_ui = 0;
    set_device_name ("KT");
}

void DevicePageTest::buildPage()
{
    window = std::make_unique<RecordingWindow>();
    page = std::make_unique<RecordingMainPage>();
    window->setContentNonOwned (page.get(), false);
}

void DevicePageTest::destroyPage()
{
    if (window != nullptr)
        window->clearContentComponent();
    page.reset();
}

void DevicePageTest::connect (const char* model)
{
    sim->connect (model);
    settle();
}

hard_panel& DevicePageTest::device()
{
    return *page->devicePage();
}

juce::StringArray DevicePageTest::takeLog()
{
    auto log = page->log;
    page->log.clear();
    return log;
}
