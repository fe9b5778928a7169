// The kernel control interface of the USB audio driver, on a double of the driver behind the
// platform layer's calls: the device search, the control path, the two control channels and
// their results, the status rules, the endpoint check, and the places of the device page and
// the main page that use the interface when one exists (nothing in the panel creates one).
#include "support/debug_output_capture.h"
#include "support/device_test_support.h"
#include "support/kernel_driver_double.h"
#include "support/mainpage_test_support.h"
#include "support/stand_in_tools.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "device/driver_settings_view.h"
#include "device/hard_panel.h"
#include "device/kernel_device.h"

namespace
{
    constexpr int resetOnes[] = { 48, 88, 164, 204, 1424, 1540, 2240, 2248, 2256, 2288, 2356, 2364, 2372, 2404 };

    KernelDriverDouble::Device driverDevice (const char* service = "traudiosrv", const char* name = "Tarvo USB Audio")
    {
        KernelDriverDouble::Device d;
        d.service = service;
        d.friendlyName = name;
        return d;
    }

    // A kernel device on its own double, which the test keeps a hand on.
    struct KernelOnDouble
    {
        KernelOnDouble()
        {
            auto calls = std::make_unique<KernelDriverDouble>();
            driver = calls.get();
            driver->script.devices.push_back (driverDevice());
            kernel = std::make_unique<kernel_device> (std::move (calls));
        }

        void setStatus (juce::uint32 word8, juce::uint32 word21)
        {
            driver->statusReply[8] = word8;
            driver->statusReply[21] = word21;
        }

        KernelDriverDouble* driver = nullptr;
        std::unique_ptr<kernel_device> kernel;
    };

    // kernel_device_instance for the length of a test (the panel itself never sets it).
    struct ScopedKernelInstance
    {
        explicit ScopedKernelInstance (kernel_device* k) { kernel_device_instance = k; }
        ~ScopedKernelInstance() { kernel_device_instance = nullptr; }
    };

    juce::StringArray ioctls (const KernelDriverDouble& driver)
    {
        juce::StringArray found;
        for (auto& c : driver.calls)
            if (c.startsWith ("ioctl"))
                found.add (c);
        return found;
    }
}

TEST (KernelDevice, SearchSkipsAnUnreadableDeviceAndOpensTheControlPath)
{
    KernelOnDouble k;
    auto& devices = k.driver->script.devices;
    devices.clear();
    devices.push_back (driverDevice ("HDAudAddService", "Display Audio"));
    devices.push_back (driverDevice());
    devices.back().serviceUnreadable = true;
    devices.push_back (driverDevice ("TRAUDIOSRV", "TARVO KT4 Audio"));   // the service compares ignoring case

    CapturedDebugOutput debug;
    ASSERT_TRUE (k.kernel->open());
    EXPECT_FALSE (k.kernel->isClosed());
    EXPECT_EQ (k.kernel->friendlyName, "TARVO KT4 Audio");

    // The unreadable device was passed over (its buffer never printed) and the search went on.
    const auto out = debug.text();
    EXPECT_TRUE (out.contains ("device 1: service unreadable")) << out;
    EXPECT_FALSE (out.contains ("xxxx")) << out;
    EXPECT_TRUE (out.endsWith ("open device success.")) << out;
    EXPECT_TRUE (k.driver->calls.contains ("deviceProperty 0 service 256"));
    EXPECT_TRUE (k.driver->calls.contains ("deviceProperty 2 friendlyName 512"));
    EXPECT_TRUE (k.driver->calls.contains ("interfacePath 2"));
    EXPECT_TRUE (k.driver->calls.contains ("createFile \\\\?\\usb#vid_3553&pid_0007#5&1a2b3c&0&2#{6994ad04-93ef-11d0-a3cc-00a0c9223196}\\xmosctl"))
        << k.driver->calls.joinIntoString ("\n");
}

TEST (KernelDevice, ControlPathReplacesTheLastComponent)
{
    const std::pair<const char*, const char*> cases[] = {
        { "\\\\?\\usb#vid_1#{guid}\\global", "\\\\?\\usb#vid_1#{guid}\\xmosctl" },
        { "a\\b\\", "a\\b\\xmosctl" },
        { "\\wave", "\\xmosctl" },
        { "no-separator", "xmosctl" },
        { "", "xmosctl" },
    };
    for (auto& c : cases)
        EXPECT_EQ (kernel_device::controlPath (c.first), c.second) << c.first;
}

TEST (KernelDevice, OpenFailuresAndTheirLines)
{
    using Result = platform::KernelDriverCalls::InterfaceResult;
    struct Case
    {
        const char* name;
        std::function<void (KernelDriverDouble::Script&)> script;
        const char* lines;
    };
    const Case cases[] = {
        { "no device set", [] (auto& s)
          { s.noDeviceSet = true; },
          "Open kernel device fail." },
        { "no device at all", [] (auto& s)
          { s.devices.clear(); },
          "Open kernel device fail." },
        { "another driver only", [] (auto& s)
          { s.devices = { driverDevice ("usbaudio") }; },
          "Open kernel device fail." },
        { "service unreadable", [] (auto& s)
          { s.devices[0].serviceUnreadable = true; },
          "device 0: service unreadableOpen kernel device fail." },
        { "no memory for the id", [] (auto& s)
          { s.devices[0].interfaceResult = Result::noMemory; },
          "get device info detail 4Open kernel device fail." },
        { "no interface", [] (auto& s)
          { s.devices[0].interfaceResult = Result::noInterface; },
          "get device info detail 9Open kernel device fail." },
        { "no interface detail", [] (auto& s)
          { s.devices[0].interfaceResult = Result::failed; },
          "Open kernel device fail." },
        { "open refused", [] (auto& s)
          { s.openError = 5; },
          "can't open device, last err: 00000005" },
        { "open: no such path", [] (auto& s)
          { s.openError = 3; },
          "can't open device, last err: 00000003" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        KernelOnDouble k;
        c.script (k.driver->script);
        CapturedDebugOutput debug;
        EXPECT_FALSE (k.kernel->open());
        EXPECT_EQ (debug.text(), c.lines);
        EXPECT_TRUE (k.kernel->isClosed());

        // initialise tries again and reports -1 without a single exchange.
        EXPECT_EQ (k.kernel->initialise (nullptr), -1);
        EXPECT_TRUE (ioctls (*k.driver).isEmpty());
    }
}

TEST (KernelDevice, InitialiseResetsTheDriverState)
{
    KernelOnDouble k;
    k.driver->state.fill (0xEE);   // what the driver held before
    k.setStatus (100, 0);
    k.driver->statusReply[3] = 44100;

    ASSERT_EQ (k.kernel->initialise (nullptr), 0);
    // Opened, read; then the reset written and read back with the status.
    EXPECT_EQ (ioctls (*k.driver), juce::StringArray ({ "ioctl 22200B 7", "ioctl 22200F 4", "ioctl 22200B 8",
                                                        "ioctl 22200B 7", "ioctl 22200F 4" }));
    EXPECT_TRUE (k.driver->violations.isEmpty()) << k.driver->violations.joinIntoString ("\n");

    for (int offset = 0; offset < kernel_device::stateSize; offset += 4)
    {
        const bool one = std::find (std::begin (resetOnes), std::end (resetOnes), offset) != std::end (resetOnes);
        ASSERT_EQ (k.driver->stateWord (offset), one ? 1u : 0u) << "offset " << offset;
        ASSERT_EQ (k.kernel->stateWord (offset), one ? 1u : 0u) << "offset " << offset;
    }
    EXPECT_EQ (k.kernel->status.statusValid, 1);
    EXPECT_EQ (k.kernel->status.sampleRate(), 44100);

    // The monitor flag is the pair of words 0 and 116.
    EXPECT_EQ (k.kernel->setMonitorFlag (true), 0);
    EXPECT_EQ (k.driver->stateWord (0), 1u);
    EXPECT_EQ (k.driver->stateWord (116), 1u);
    EXPECT_EQ (k.kernel->setMonitorFlag (false), 0);
    EXPECT_EQ (k.driver->stateWord (0), 0u);
    EXPECT_EQ (k.driver->stateWord (116), 0u);
    EXPECT_EQ (k.driver->stateWord (48), 1u);
}

TEST (KernelDevice, ExchangeResultsAndTheirLines)
{
    KernelOnDouble k;

    // Never opened: -1 and the line of each channel, nothing reaches the driver.
    {
        CapturedDebugOutput debug;
        EXPECT_EQ (k.kernel->readState(), -1);
        EXPECT_EQ (k.kernel->writeState(), -1);
        EXPECT_EQ (k.kernel->readStatus(), -1);
        EXPECT_EQ (k.kernel->sendCommand(), -1);
        EXPECT_EQ (debug.text(), "xmos device handle is NULLxmos device handle is NULL"
                                 "tarvo device handle is NULLtarvo device handle is NULL");
        EXPECT_TRUE (ioctls (*k.driver).isEmpty());
    }

    ASSERT_EQ (k.kernel->initialise (nullptr), 0);
    k.driver->state[400] = 7;
    k.setStatus (120, 9);
    ASSERT_EQ (k.kernel->readState(), 0);
    ASSERT_EQ (k.kernel->readStatus(), 0);
    EXPECT_EQ (k.kernel->stateWord (400), 7u);

    // A refused exchange: -2, and what was read before stays.
    k.driver->state[400] = 9;
    k.setStatus (50, 77);
    k.driver->script.failingExchanges = 4;
    {
        CapturedDebugOutput debug;
        EXPECT_EQ (k.kernel->readState(), -2);
        EXPECT_EQ (k.kernel->readStatus(), -2);
        EXPECT_EQ (k.kernel->writeState(), -2);
        EXPECT_EQ (k.kernel->sendCommand(), -2);
        EXPECT_EQ (debug.text(), "");
    }
    EXPECT_EQ (k.kernel->stateWord (400), 7u);
    EXPECT_EQ (k.kernel->status.words[8], 120u);
    EXPECT_EQ (k.kernel->status.words[21], 9u);
    EXPECT_EQ (k.driver->commandsReceived, 0);

    // The command goes through once the driver takes calls again.
    EXPECT_EQ (k.kernel->sendCommand(), 0);
    EXPECT_EQ (k.driver->commandsReceived, 1);

    // The handle went away underneath: closed, -1 and the lines again; a new initialise
    // opens afresh and starts the status from nothing.
    k.driver->invalidateHandle();
    EXPECT_TRUE (k.kernel->isClosed());
    {
        CapturedDebugOutput debug;
        EXPECT_EQ (k.kernel->readStatus(), -1);
        EXPECT_EQ (k.kernel->writeState(), -1);
        EXPECT_EQ (debug.text(), "tarvo device handle is NULLxmos device handle is NULL");
    }
    k.setStatus (50, 0);
    EXPECT_EQ (k.kernel->initialise (nullptr), 0);
    EXPECT_EQ (k.kernel->status.errorCount, 0);
    EXPECT_EQ (k.kernel->status.words[21], 0u);
    EXPECT_TRUE (k.driver->violations.isEmpty()) << k.driver->violations.joinIntoString ("\n");
}

TEST (KernelDevice, ErrorCountFollowsTheStatusReads)
{
    KernelOnDouble k;
    k.setStatus (120, 0);
    ASSERT_EQ (k.kernel->initialise (nullptr), 0);
    EXPECT_EQ (k.kernel->status.errorCount, 0);   // word 21 still what it was at opening

    struct Read
    {
        juce::uint32 word8, word21;
        int count;
    };
    const Read reads[] = {
        { 114, 3, 1 }, { 114, 3, 1 },   // counted once per new word 21
        { 113, 4, 1 },                  // level below 114
        { 500, 4, 2 },
        { 500, 3, 3 },   // any change of word 21 counts, back included
    };
    for (auto& r : reads)
    {
        k.setStatus (r.word8, r.word21);
        ASSERT_EQ (k.kernel->readStatus(), 0);
        EXPECT_EQ (k.kernel->status.errorCount, r.count) << r.word8 << " " << r.word21;
    }

    for (juce::uint32 i = 0; i < 150; ++i)
    {
        k.setStatus (114, 1000 + i);
        k.kernel->readStatus();
    }
    EXPECT_EQ (k.kernel->status.errorCount, 100);   // the cap
}

TEST (KernelDevice, EndpointCheckOnTheDriversEndpoints)
{
    struct Case
    {
        juce::StringArray names;
        int result;
    };
    const Case cases[] = {
        { { "Speakers (Realtek High Definition Audio)", "Speakers (TR-KT USB Audio)" }, 2 },
        { { "Tarvo Audio Out 1/2" }, 1 },
        { { "Speakers (KT4 USB Audio)" }, 1 },
        { { "KT", "TR-KT" }, 1 },   // the first name that matches decides
        { { "tr-kt", "Tarvo Audio Out 3/4" }, 0 },
        { { "Speakers (Realtek)" }, 0 },
        { {}, 0 },
    };
    for (auto& c : cases)
    {
        KernelDriverDouble driver;
        driver.script.endpointNames = c.names;
        EXPECT_EQ (check_audio_endpoints (driver), c.result) << c.names.joinIntoString (", ");
        EXPECT_EQ (driver.calls, juce::StringArray ("renderEndpointNames 50"));
    }
}

TEST (KernelDevice, DriverSettingsViewShowsTheStatus)
{
    KernelOnDouble k;
    driver_settings_view view;
    view.setControlsEnabled (false);

    // No kernel device, or one without a valid status: the view stays as it is.
    view.refreshFromDevice();
    EXPECT_EQ (view.channelSelector.getSelectedId(), 0);
    const ScopedKernelInstance instance (k.kernel.get());
    view.refreshFromDevice();
    EXPECT_EQ (view.channelSelector.getSelectedId(), 0);

    struct Case
    {
        juce::uint32 rate, channels, buffer;
        int rateId, channelId, bufferId;
        bool enabled;
    };
    const Case cases[] = {
        { 44100, 2, 256, 1, 2, 4, true },
        { 48000, 8, 32, 2, 8, 1, false },
        { 96000, 9, 100, 2, 8, 1, true },   // channels beyond 1..8 and other sizes leave theirs
        { 44100, 1, 512, 1, 1, 5, true },
    };
    ASSERT_EQ (k.kernel->initialise (nullptr), 0);
    for (auto& c : cases)
    {
        k.driver->statusReply[3] = c.rate;
        k.driver->statusReply[4] = c.channels;
        k.driver->statusReply[5] = c.buffer;
        k.driver->statusReply[12] = (c.enabled ? 1u : 0u) | (16u << 8) | (32u << 16) | (48u << 24);
        ASSERT_EQ (k.kernel->readStatus(), 0);
        view.refreshFromDevice();
        EXPECT_EQ (view.rateSelector.getSelectedId(), c.rateId);
        EXPECT_EQ (view.channelSelector.getSelectedId(), c.channelId);
        EXPECT_EQ (view.bufferSelector.getSelectedId(), c.bufferId);
        EXPECT_EQ (view.levelSliders[0].isEnabled(), c.enabled);
        EXPECT_EQ (view.monitorToggle.isEnabled(), c.enabled);
    }
    // Labels and sliders take bytes 3, 2 and 1 of word 12, in this order.
    EXPECT_EQ (view.levelLabels[0].getText(), "48%");
    EXPECT_EQ (view.levelLabels[1].getText(), "32%");
    EXPECT_EQ (view.levelLabels[2].getText(), "16%");
    EXPECT_EQ ((int) view.levelSliders[0].getValue(), 48);
}

//==============================================================================
namespace
{
    // A page fixture with a kernel control interface on a double as kernel_device_instance.
    template <typename PageFixture>
    class WithKernel : public PageFixture
    {
    protected:
        void SetUp() override
        {
            PageFixture::SetUp();
            kernelInstance = std::make_unique<ScopedKernelInstance> (k.kernel.get());
        }
        void TearDown() override
        {
            PageFixture::TearDown();
            kernelInstance.reset();
        }

        KernelOnDouble k;
        std::unique_ptr<ScopedKernelInstance> kernelInstance;
    };

    using DevicePageWithKernel = WithKernel<DevicePageTest>;
    using MainPageWithKernel = WithKernel<MainPageTest>;
}

TEST_F (DevicePageWithKernel, OpenFailureOnConnectionAsksByTheEndpoints)
{
    const auto zh = [] (const char* t)
    { return juce::String::fromUTF8 (t); };
    struct Case
    {
        const char* name;
        int english;
        juce::StringArray endpoints;
        juce::String title, message;
        juce::StringArray buttons;
    };
    const Case cases[] = {
        { "driver in use", 0, { "Speakers (Tarvo Audio Out 1/2)" }, zh ("提示"), zh ("驱动被占用，请到 设备管理器-->声音、视频和游戏控制器里面禁用类似 \"HD Audio Driver for Display Audio\"这样的设备"), { zh ("打开设备管理器"), zh ("不不不") } },
        { "driver in use, English", 1, { "Speakers (KT4 USB Audio)" }, "Tip", "Driver in use. Go to Device Manager -> Sound, video and game controllers and disable devices named something like \"HD Audio Driver for Display Audio\".", { "Open Device Manager", "No" } },
        { "driver missing", 0, { "Speakers (TR-KT)" }, zh ("提示"), zh ("打开软件模式失败,请先检查驱动是否正确安装，如果驱动正确安装了，请将USB麦和电脑断开连接，静置10秒，再将USB麦接入电脑。如果驱动未安装或者被卸载，请打开安装目录重新安装一次"), { zh ("打开安装目录"), zh ("不不不") } },
        { "driver missing, English", 1, {}, "Tip", "Failed to open software mode. Please check if the driver is installed correctly first. If the driver is properly installed, disconnect the USB microphone from the computer, wait for 10 seconds, then reconnect it. If the driver is missing or uninstalled, open the installation folder and reinstall it.", { "Open Installation Folder", "No" } },
    };
    k.driver->script.devices.clear();   // the interface cannot be opened
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        english_ui = c.english;
        k.driver->script.endpointNames = c.endpoints;
        buildPage();
        AlertWatcher watcher (c.buttons[1]);
        connect ("KT4");
        ASSERT_EQ (watcher.seen.size(), 1);
        EXPECT_EQ (watcher.seen[0].title, c.title);
        EXPECT_EQ (watcher.seen[0].message, c.message);
        EXPECT_EQ (watcher.seen[0].buttons, c.buttons);
        // The connection went on to the main page all the same.
        EXPECT_TRUE (takeLog().contains ("connected"));
        destroyPage();
        sim->reset();
    }

    // An interface that opens: no box, and the driver's state was reset.
    english_ui = 0;
    k.driver->script.devices = { driverDevice() };
    buildPage();
    AlertWatcher watcher ("OK");
    connect ("KT4");
    EXPECT_TRUE (watcher.seen.isEmpty());
    EXPECT_FALSE (k.kernel->isClosed());
    EXPECT_EQ (k.driver->stateWord (2288), 1u);
}

#if ! JUCE_WINDOWS   // the system tools are stood in for through PATH
TEST_F (DevicePageWithKernel, OpenFailureButtonsStartTheirTools)
{
    const StandInTools tools (folder.folder(), { "mmc", "xdg-open" });
    auto ran = tools.recordFile();
    k.driver->script.devices.clear();

    struct Case
    {
        const char* endpoint;
        const char* button;
        juce::String ranLine;
    };
    const Case cases[] = {
        { "Tarvo Audio Out 1/2", "打开设备管理器", "mmc devmgmt.msc" },
        { "Realtek", "打开安装目录", "xdg-open " + folder.folder().getChildFile ("tarvo_ins").getFullPathName() },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.button);
        ran.deleteFile();
        k.driver->script.endpointNames = { c.endpoint };
        buildPage();
        AlertWatcher watcher (juce::String::fromUTF8 (c.button));
        connect ("KT4");
        ASSERT_EQ (watcher.seen.size(), 1);
        const auto started = [&]
        { return ran.loadFileAsString().contains (c.ranLine); };
        EXPECT_TRUE (run_until (started, 5000)) << ran.loadFileAsString();
        destroyPage();
        sim->reset();
    }
}
#endif

TEST_F (DevicePageWithKernel, CommunicationErrorNoticeOncePerConnection)
{
    const auto notice = juce::String::fromUTF8 ("您的声卡和电脑通信出现异常，请把麦和电脑断开连接，然后再接上（USB线拔插一下）,才能修复问题");
    folder.writeSettings ("[pset]\r\nlanguage=0\r\nauto_debug=1\r\n");
    ASSERT_EQ (k.kernel->initialise (nullptr), 0);
    for (juce::uint32 i = 1; i <= 21; ++i)
    {
        k.setStatus (114, i);
        k.kernel->readStatus();
    }
    ASSERT_EQ (k.kernel->status.errorCount, 21);

    buildPage();
    {
        AlertWatcher watcher (juce::String::fromUTF8 ("好的"));
        connect ("KT4");

        // The page's timer ticks once a second after its first half second: the notice
        // comes once, and not again at the following ticks.
        ASSERT_TRUE (run_until ([&]
                                { return watcher.seen.size() == 1; },
                                3000));
        EXPECT_EQ (watcher.seen[0].title, juce::String::fromUTF8 ("提示"));
        EXPECT_EQ (watcher.seen[0].message, notice);
        EXPECT_EQ (watcher.seen[0].buttons, juce::StringArray (juce::String::fromUTF8 ("好的")));
        EXPECT_EQ (device().errorNoticeShown, 1);
        run_until ([&]
                   { return watcher.seen.size() > 1; },
                   2300);
        EXPECT_EQ (watcher.seen.size(), 1);
    }

    // A removal clears the mark: the next connection shows it again, in English this time.
    english_ui = 1;
    AlertWatcher watcher ("OK");
    sim->remove();
    settle();
    EXPECT_EQ (device().errorNoticeShown, 0);
    connect ("KT4");
    ASSERT_TRUE (run_until ([&]
                            { return watcher.seen.size() == 1; },
                            3000));
    EXPECT_EQ (watcher.seen[0].title, "Tip");
    EXPECT_EQ (watcher.seen[0].message, "Communication error detected between your sound card and PC. Please unplug and reconnect the microphone USB cable to resolve this issue");
    EXPECT_EQ (watcher.seen[0].buttons, juce::StringArray ("OK"));
}

TEST_F (DevicePageWithKernel, NoCommunicationNoticeWithoutEachCondition)
{
    struct Case
    {
        const char* name;
        const char* settings;
        int errors;
        bool connected;
        bool open;
    };
    const Case cases[] = {
        { "auto_debug off", "[pset]\r\nlanguage=0\r\n", 21, true, true },
        { "twenty errors", "[pset]\r\nlanguage=0\r\nauto_debug=1\r\n", 20, true, true },
        { "not connected", "[pset]\r\nlanguage=0\r\nauto_debug=1\r\n", 21, false, true },
        { "interface not open", "[pset]\r\nlanguage=0\r\nauto_debug=1\r\n", 21, true, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        folder.writeSettings (c.settings);
        ASSERT_EQ (k.kernel->initialise (nullptr), 0);
        k.kernel->status.errorCount = c.errors;

        AlertWatcher watcher ("OK");
        buildPage();
        if (c.connected)
            connect ("KT4");
        if (! c.open)
            k.driver->invalidateHandle();
        run_until ([&]
                   { return ! watcher.seen.isEmpty(); },
                   1700);   // past the first ticks
        EXPECT_TRUE (watcher.seen.isEmpty());
        destroyPage();
        sim->reset();
    }
}

//==============================================================================
TEST_F (MainPageWithKernel, FourButtonsSetTheDriverState)
{
    buildPage();
    driver_settings_view view;
    view.setControlsEnabled (false);
    page->driverSettings = &view;
    connect ("KT4", device_block_with ({ { 11, 1 }, { 12, 0 } }));
    ASSERT_FALSE (k.kernel->isClosed());   // opened and reset at the connection
    ASSERT_EQ (k.driver->stateWord (2288), 1u);
    const int sendsBefore = sends();

    // Each button sets a pair of state words.
    const struct
    {
        juce::Button* button;
        int firstOffset, secondOffset;
        unsigned value;
    } buttons[] = {
        { page->hardwareOff.get(), 2288, 2404, 0 },
        { page->hardwareOn.get(), 2288, 2404, 1 },
        { page->switch12On.get(), 0, 116, 1 },
        { page->switch12Off.get(), 0, 116, 0 },
    };
    for (const auto& b : buttons)
    {
        click (*b.button);
        EXPECT_EQ (k.driver->stateWord (b.firstOffset), b.value) << b.button->getName();
        EXPECT_EQ (k.driver->stateWord (b.secondOffset), b.value) << b.button->getName();
    }

    EXPECT_EQ (k.driver->commandsReceived, 0);
    click (*page->duckSwitch);
    EXPECT_EQ (k.driver->commandsReceived, 1);
    EXPECT_TRUE (view.levelSliders[0].isEnabled());
    EXPECT_TRUE (view.monitorToggle.isEnabled());

    // Besides, each still edited the block as without the interface.
    EXPECT_EQ (sends() - sendsBefore, 5);
    EXPECT_EQ (deviceBlock()[11], 1);
    EXPECT_EQ (deviceBlock()[7], 1);
    // The other controls leave the driver alone.
    const auto writes = k.driver->calls.size();
    click (*page->switch13On);
    click (*page->noiseSwitch);
    EXPECT_EQ (k.driver->calls.size(), writes);
    EXPECT_TRUE (k.driver->violations.isEmpty()) << k.driver->violations.joinIntoString ("\n");
    page->driverSettings = nullptr;
}
