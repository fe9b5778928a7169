// The binding: missing library, a library that lacks a call, events that arrive before the
// page can take them or after it is gone, and the library itself under bad use.
#include "support/device_test_support.h"
#include "support/panel_process.h"
#include "core/app_state.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "device/device_link.h"
#include "device/hard_panel.h"
#include <atomic>
#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif
#include <thread>

namespace
{
    class MissingLibrary : public DevicePageTest
    {
        juce::File libraryUnderTest() override { return {}; }
    };

    class LibraryWithoutSendUIPara : public DevicePageTest
    {
        juce::File libraryUnderTest() override { return SimulatedDeviceLibrary::withoutSendUIPara(); }
    };
}

TEST_F (MissingLibrary, PanelRunsAndNothingIsSent)
{
    CapturedStdout out;
    buildPage();
    auto& f = device_link::functions();
    EXPECT_EQ (f.initHIDCtrl, nullptr);
    EXPECT_EQ (f.SendUIPara, nullptr);
    EXPECT_EQ (f.SetEnv, nullptr);

    // Edits are kept in the block; nothing goes anywhere.
    EXPECT_TRUE (device().editParameters ([] (DeviceParameterBlock& b) { b.soundMode = 3; }));
    EXPECT_EQ (device().parameterBlock.soundMode, 3);
    EXPECT_FALSE (device_link::setEnv (3, 0));
    post_my_message (device(), "set to hard");
    run_until ([] { return false; }, 50);
    destroyPage();
    EXPECT_EQ (out.text(), "");
}

TEST_F (LibraryWithoutSendUIPara, EditsStayInTheBlockAndNothingIsWritten)
{
    buildPage();
    auto& f = device_link::functions();
    EXPECT_EQ (f.SendUIPara, nullptr);
    EXPECT_NE (f.getUIPara, nullptr);
    EXPECT_NE (f.SetEnv, nullptr);

    connect();
    EXPECT_EQ (device().link_state, 2);

    CapturedStdout out;
    EXPECT_TRUE (device().editParameters ([] (DeviceParameterBlock& b) { b.switch12 = 1; }));
    EXPECT_EQ (device().parameterBlock.switch12, 1);
    destroyPage();   // the exit sends are skipped too
    EXPECT_EQ (out.text(), "");
}

TEST_F (DevicePageTest, EventsDuringStartUpAreHandledOnceTheLoopRuns)
{
    sim->setAutoConnect (0, "KT4");
    buildPage();   // binds: the device reports at once, long before the loop runs
    juce::Thread::sleep (400);
    EXPECT_TRUE (page->log.isEmpty());

    settle();
    EXPECT_EQ (get_device_name(), "KT4");
    EXPECT_EQ (device().link_state, 2);
    EXPECT_EQ (takeLog(), juce::StringArray ({ "connecting", "connected", "hard_have_new_para", "hard_have_new_connect", "hard_have_battery_para 5" }));
}

TEST_F (DevicePageTest, EventsWithoutAPageAreDropped)
{
    hid_callback (3);   // before any page
    buildPage();
    destroyPage();
    EXPECT_EQ (hard_panel_instance, nullptr);

    sim->connect ("ZR7");   // after the page is gone
    sim->event (10);
    settle();
    hid_callback (2);
    run_until ([] { return false; }, 50);
    EXPECT_EQ (get_device_name(), "KT");
}

TEST_F (DevicePageTest, PageDestroyedWhileEventsFly)
{
    // A steady stream from other threads, as the library's thread produces one. Each thread
    // also waits, every few events, until the GUI thread has caught up with it, so the message
    // queue stays bounded however slow the GUI thread is (sanitizer builds, a loaded machine)
    // and events keep arriving while pages are built and destroyed.
    std::atomic<bool> stop { false };
    const auto waitForTheGuiThread = [&stop]
    {
        auto reached = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([reached] { *reached = true; });
        while (! *reached && ! stop)
            std::this_thread::sleep_for (std::chrono::microseconds (200));
    };
    std::vector<std::thread> storm;
    for (int t = 0; t < 2; ++t)
        storm.emplace_back ([&stop, waitForTheGuiThread]
        {
            for (int sent = 1; ! stop; ++sent)
            {
                hid_callback (3);
                std::this_thread::sleep_for (std::chrono::microseconds (100));
                if (sent % 50 == 0)
                    waitForTheGuiThread();
            }
        });
    storm.emplace_back ([&stop, this]
    {
        while (! stop)
        {
            sim->event (16);
            std::this_thread::sleep_for (std::chrono::microseconds (200));
            sim->waitIdle();   // the library's thread has delivered it
        }
    });

    for (int round = 0; round < 20; ++round)
    {
        buildPage();
        run_until ([] { return false; }, 5);
        destroyPage();
        run_until ([] { return false; }, 5);   // messages left for the dead page are dropped
    }
    stop = true;
    for (auto& t : storm)
        t.join();
    sim->reset();
    EXPECT_EQ (hard_panel_instance, nullptr);
}

TEST (SimulatedDevice, SurvivesBadUse)
{
    auto folder = juce::File::createTempFile ("tarvolink-fresh");
    folder.createDirectory();
    SimulatedDeviceLibrary::freshCopy (folder);
    SimulatedDeviceLibrary sim (folder);
    ASSERT_TRUE (sim.isLoaded());

    // Every call before initHIDCtrl, and with null pointers.
    auto call = [&] (const char* name) { return sim.find (name); };
    EXPECT_EQ (reinterpret_cast<int (*) (const unsigned char*)> (call ("SendUIPara")) (nullptr), -2);
    EXPECT_EQ (reinterpret_cast<int (*) (unsigned char*)> (call ("getUIPara")) (nullptr), -2);
    EXPECT_EQ (reinterpret_cast<int (*) (unsigned char*)> (call ("getDeviceInfo")) (nullptr), -2);
    EXPECT_EQ (reinterpret_cast<int (*) (int*, char*, char*, char*)> (call ("getUpdateInfo")) (nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ (reinterpret_cast<int (*) (const unsigned char*)> (call ("SendUIParaF10Setting")) (nullptr), -2);
    EXPECT_EQ (reinterpret_cast<int (*) (int, int)> (call ("SetEnv")) (2, 0), 0);
    unsigned char block[27] = {};
    EXPECT_EQ (reinterpret_cast<int (*) (const unsigned char*)> (call ("SendUIPara")) (block), -1);   // no device yet
    sim.connect ("ZR5");
    sim.event (3);
    EXPECT_TRUE (sim.waitIdle());   // reported to nobody

    // The ten calls the panel never makes answer quietly.
    for (auto* name : { "SendUserPara", "getUserPara", "startGetUserPara", "getUIParaF10", "SendUIParaF10REB",
                        "SendUIParaF10ECHO", "SaveF10Setting", "SetProduct", "ClearPair", "SetDefault" })
        ASSERT_NE (call (name), nullptr) << name;

    // Bad commands are refused with a reason.
    juce::String reply;
    for (auto* bad : { "", "battery 300", "set 27 1", "set 3", "params 00", "event 999", "paired maybe", "frobnicate" })
    {
        EXPECT_NE (sim.command (bad, &reply), 0) << bad;
        EXPECT_TRUE (reply.startsWith ("error: ")) << bad;
    }
    EXPECT_EQ (reinterpret_cast<int (*) (const char*, char*, int)> (call ("sim_command")) (nullptr, nullptr, 0), -1);

    // After initHIDCtrl the same library reports in order on its own thread.
    static std::vector<int> codes;
    static std::thread::id reporter;
    reinterpret_cast<int (*) (void (*) (signed char))> (call ("initHIDCtrl")) ([] (signed char c)
    {
        codes.push_back (c);
        reporter = std::this_thread::get_id();
    });
    sim.command ("reset");
    sim.command ("connect KT4");
    sim.command ("set 8 6 14 1");
    sim.command ("event 240");
    EXPECT_TRUE (sim.waitIdle());
    EXPECT_EQ (codes, (std::vector<int> { 7, 2, 3, 15, 4, 3, -16 }));
    EXPECT_NE (reporter, std::this_thread::get_id());
    EXPECT_EQ (sim.deviceBlock()[8], 6);
    EXPECT_EQ (sim.deviceBlock()[14], 1);

    // The device keeps what it reports itself (battery, link states) when the panel sends.
    std::memset (block, 0x55, sizeof (block));
    EXPECT_EQ (reinterpret_cast<int (*) (const unsigned char*)> (call ("SendUIPara")) (block), 0);
    auto kept = sim.deviceBlock();
    EXPECT_EQ (kept[3], 0x55);
    EXPECT_EQ (kept[22], 190);
    EXPECT_EQ (kept[26], 1);
    EXPECT_EQ (sim.sentBlock (-1)[22], 0x55);

    sim.reset();
    folder.deleteRecursively();
}

#if ! JUCE_WINDOWS   // the Windows build is driven in-process only
TEST (SimulatedDevice, DevicesimDrivesTheLoadedLibraryOverItsSocket)
{
    auto folder = juce::File::createTempFile ("tarvolink-socket");
    folder.createDirectory();
    auto socket = folder.getChildFile ("sim.sock").getFullPathName();
    SimulatedDeviceLibrary::freshCopy (folder);
    SimulatedDeviceLibrary sim (folder);
    ASSERT_TRUE (sim.isLoaded());
    {
        const ScopedEnv path ("DESKPANEL_SIM_SOCKET", socket.toRawUTF8());
        static std::atomic<int> reported { 0 };
        reinterpret_cast<int (*) (void (*) (signed char))> (sim.find ("initHIDCtrl")) ([] (signed char) { ++reported; });
    }

    juce::String out;
    EXPECT_EQ (run_devicesim (socket, "connect KT4", &out), 0);
    EXPECT_EQ (run_devicesim (socket, "wait", &out), 0);
    EXPECT_EQ (run_devicesim (socket, "status", &out), 0);
    EXPECT_TRUE (out.contains ("connected 1\n")) << out;
    EXPECT_TRUE (out.contains ("model KT4\n")) << out;
    EXPECT_EQ (run_devicesim (socket, "battery 400", &out), 1);
    EXPECT_TRUE (out.startsWith ("error: ")) << out;
    EXPECT_EQ (run_devicesim (folder.getChildFile ("none.sock").getFullPathName(), "status", &out), 2);

    // The socket is the user's own.
    struct stat info {};
    ASSERT_EQ (stat (socket.toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);

    sim.reset();
    folder.deleteRecursively();
}
#endif
