// The software audio path: "start soft" opens our ASIO driver (registered with regsvr32 as
// an installer does) on the main window's device manager, the default effect runs on the
// driver's thread, "stop soft" closes it; every error box comes from its real cause; the
// driver repair copies and registers the driver, or sends the user to the program folder.
#include "support/mainpage_test_support.h"
#include "support/soft_audio_test_support.h"
#include "support/stand_in_tools.h"
#include "app/main_panel.h"
#include "core/first_picture.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "effects/GraphDocumentComponent.h"
#include "effects/InternalPluginFormat.h"
#include "effects/soft_audio_device.h"
#include "effects/soft_audio_start.h"
#include "platform/machine.h"
#include "tarvo_asio.h"

namespace
{
    using soft_audio::box_text;

    juce::File builtProgramFolder()
    {
        // The test programs live in <build>/tests.
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getSiblingFile ("program");
    }

    // A quit request reaches the application object, as the panel's does.
    struct QuitRecorder : juce::JUCEApplication
    {
        const juce::String getApplicationName() override { return "soft audio test"; }
        const juce::String getApplicationVersion() override { return "1"; }
        void initialise (const juce::String&) override {}
        void shutdown() override {}
        void systemRequestedQuit() override { ++quits; }
        int quits = 0;
    };
}

class SoftAudioTest : public MainPageTest
{
protected:
    void SetUp() override
    {
        MainPageTest::SetUp();
        platform::set_administrator_for_testing (1);
        platform::set_64bit_windows_for_testing (1);

        // The program folder as installed: the drivers, the default effect and its plug-in
        // (and on Linux our regsvr32 beside the program).
        const auto built = builtProgramFolder();
        for (auto* name : { "tarvoAudioAsio.dll", "tarvoAudioAsio64.dll" })
            ASSERT_TRUE (built.getChildFile ("drv").getChildFile (name).copyFileTo (driverFile (name)));
        ASSERT_TRUE (built.getChildFile ("effect/default.filtergraph").copyFileTo (folder.file ("\\effect\\default.filtergraph")));
#if JUCE_WINDOWS
        const juce::String plugin ("dp_gain.dll");
#else
        const juce::String plugin ("dp_gain.so");
#endif
        ASSERT_TRUE (built.getChildFile ("vst").getChildFile (plugin).copyFileTo (folder.folder().getChildFile ("vst").getChildFile (plugin)));
#if ! JUCE_WINDOWS
        ASSERT_TRUE (built.getChildFile ("regsvr32").copyFileTo (folder.file ("\\regsvr32")));
        folder.file ("\\regsvr32").setExecutePermission (true);
#endif
        formats.addFormat (new juce::VSTPluginFormat());
        formats.addFormat (new InternalPluginFormat());
    }

    void TearDown() override
    {
        // The graph page outlives the panel (as in the program, to the end of the process):
        // its loaded plug-ins go now, while their libraries are still there.
        if (panel != nullptr && panel->graphPage != nullptr)
            panel->graphPage->getGraph().getGraph().clear();
        panel.reset();
        devices.reset();
        platform::set_administrator_for_testing (-1);
        platform::set_64bit_windows_for_testing (-1);
        MainPageTest::TearDown();
    }

    juce::File driverFile (const juce::String& name = "tarvoAudioAsio64.dll") const
    {
        return folder.file ("\\drv\\" + name);
    }

    // Registers (or unregisters) a driver file as the installer does; regsvr32's exit code.
    static int regsvr32 (const juce::String& flags, const juce::File& file)
    {
        return platform::run_system_tool ("regsvr32.exe", flags + file.getFullPathName().quoted());
    }

    // The main window's content on the simulated device, connected unless asked otherwise.
    void buildPanel (bool connected = true)
    {
        if (connected)
            connect ("ZR7");
        devices = std::make_unique<SoftAudioDeviceManager>();
        panel = std::make_unique<main_panel> (formats, *devices);
        panel->setBounds (0, 0, 1390, 574);
    }

    void send (const char* command) { panel->handleMessage (my_message (command)); }

    juce::AudioProcessorGraph& graph() { return panel->graphPage->getGraph().getGraph(); }

    juce::AudioProcessor* gainPlugin()
    {
        for (auto* node : graph().getNodes())
            if (node->getProcessor()->getName() == "DP Gain")
                return node->getProcessor();
        return nullptr;
    }

    bool defaultEffectLoaded()
    {
        return run_until ([this]
                          { return gainPlugin() != nullptr && graph().getNumNodes() == 3; });
    }

    juce::AudioIODevice* device() { return devices->getCurrentAudioDevice(); }

    // The shell was asked to open the program folder (it runs on its own: waited for).
    bool openedProgramFolder (const StandInTools& shell)
    {
        return run_until ([&]
                          { return shell.record().contains ("xdg-open " + folder.folder().getFullPathName()); },
                          10000);
    }

    juce::AudioPluginFormatManager formats;
    ScopedMachine machine;
    std::unique_ptr<SoftAudioDeviceManager> devices;
    std::unique_ptr<main_panel> panel;
};

//==============================================================================
TEST (SoftAudioRules, ErrorTextsChooseTheirBox)
{
    struct Case
    {
        const char* error;
        bool administrator;
        int box;
    };
    const Case cases[] = {
        { "", true, 0 },
        { "device_is_null", true, 1 },
        { "device_is_null", false, 4 },
        { "Driver failed to initialise", false, 5 },
        { "driver failed to initialise", true, 8 },   // exact and case-sensitive
        { "No such device", true, 6 },
        { "No such device: tarvoAudioAsio", true, 8 },   // JUCE's own text is another error
        { "tarvo asio init fail", true, 7 },
        { "open: TARVO ASIO INIT FAIL (card gone)", false, 7 },
        { "Can't set the sample rate to 44100 Hz", true, 8 },
        { "device_is_null ", true, 8 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (soft_audio::box_for_error (c.error, c.administrator), c.box) << c.error << " " << c.administrator;
}

TEST (SoftAudioRules, OnlyTheMakersDriverKeysAreListed)
{
    const struct
    {
        const char* key;
        bool listed;
    } keys[] = { { "tarvoAudioAsio", true }, { "TARVOAUDIOASIO", true }, { "My tarvoaudioasio 2", true }, { "tarvo Audio Asio", false }, { "ASIO4ALL v2", false }, { "", false } };
    for (const auto& k : keys)
        EXPECT_EQ (SoftAsioDeviceType::isMakerKey (k.key), k.listed) << k.key;

    EXPECT_TRUE (SoftAsioDeviceType::isClassIdText (TARVO_ASIO_CLASS_ID));
    for (auto* bad : { "", "6F1D2A3B-5C4E-4A7F-9B80-1C2D3E4F5A61", "{6F1D2A3B-5C4E-4A7F-9B80-1C2D3E4F5A6}", "{6F1D2A3B_5C4E-4A7F-9B80-1C2D3E4F5A61}",
                       "{6F1D2A3B-5C4E-4A7F-9B80-1C2D3E4F5AG1}" })
        EXPECT_FALSE (SoftAsioDeviceType::isClassIdText (bad)) << bad;
}

TEST (SoftAudioRules, BoxesSpeakTheUsersLanguage)
{
    // Spot checks of the texts as the user reads them; box 8 ends with the error itself.
    EXPECT_EQ (box_text (1, true).message, "ASIO driver not found, click \"Repair\" to fix");
    EXPECT_EQ (box_text (1, false).message, juce::String::fromUTF8 ("找不到ASIO驱动,点击“修复”修复"));
    EXPECT_EQ (box_text (8, true, "E").message, "ASIO Opening Error: Cause:E");
    EXPECT_EQ (box_text (8, false, "E").message, juce::String::fromUTF8 ("ASIO打开异常，异常原因:E"));
    for (int box = 1; box <= 8; ++box)
    {
        EXPECT_EQ (box_text (box, true).title, "Tip");
        EXPECT_EQ (box_text (box, false).title, juce::String::fromUTF8 ("提示"));
        EXPECT_EQ (box_text (box, false).button2, box <= 4 ? juce::String::fromUTF8 ("不不不") : juce::String());
        EXPECT_EQ (box_text (box, true).button2, box <= 4 ? "NO" : "");
    }
}

//==============================================================================
TEST_F (SoftAudioTest, DriverTypeListsRegisteredMakerDriversOnly)
{
    ASSERT_EQ (regsvr32 ("/s ", driverFile()), 0);
    // Another maker's driver, one of ours whose class has no server, one without a description.
    ASSERT_TRUE (ScopedMachine::writeString ("software\\asio\\ASIO4ALL v2", "CLSID", TARVO_ASIO_CLASS_ID));
    ASSERT_TRUE (ScopedMachine::writeString ("software\\asio\\tarvoAudioAsio broken", "CLSID", "{00000000-1111-2222-3333-444444444444}"));
    ASSERT_TRUE (ScopedMachine::writeString ("software\\asio\\My TARVOAUDIOASIO", "CLSID", TARVO_ASIO_CLASS_ID));

    SoftAudioDeviceManager manager;
    juce::StringArray typeNames;
    juce::AudioIODeviceType* asio = nullptr;
    for (auto* type : manager.getAvailableDeviceTypes())
    {
        typeNames.add (type->getTypeName());
        if (type->getTypeName() == "ASIO")
            asio = type;
    }
    ASSERT_NE (asio, nullptr);
    EXPECT_EQ (typeNames.indexOf ("ASIO"), typeNames.size() - 1) << typeNames.joinIntoString (", ");
    auto names = asio->getDeviceNames (false);
    names.sort (true);
    EXPECT_EQ (names, juce::StringArray ("My TARVOAUDIOASIO", "tarvoAudioAsio"));

    ScopedMachine::deleteKey ("software\\asio\\ASIO4ALL v2");
    ScopedMachine::deleteKey ("software\\asio\\tarvoAudioAsio broken");
    ScopedMachine::deleteKey ("software\\asio\\My TARVOAUDIOASIO");
}

TEST_F (SoftAudioTest, DeviceRefusesARateTheDriverCannotRunAtAndOpensAtOneItCan)
{
    ASSERT_EQ (regsvr32 ("/s ", driverFile()), 0);
    connect ("ZR7");
    SoftAsioDeviceType type;
    type.scanForDevices();
    std::unique_ptr<juce::AudioIODevice> device (type.createDevice (TARVO_ASIO_NAME, TARVO_ASIO_NAME));
    ASSERT_NE (device, nullptr);
    ASSERT_EQ (device->getLastError(), "");
    EXPECT_EQ (device->getAvailableSampleRates(), juce::Array<double> (44100.0, 48000.0));
    EXPECT_EQ (device->getDefaultBufferSize(), 256);
    EXPECT_EQ (device->getAvailableBufferSizes(), juce::Array<int> (32, 64, 128, 256, 512, 1024));

    juce::BigInteger stereo;
    stereo.setRange (0, 2, true);
    EXPECT_TRUE (device->open (stereo, stereo, 96000.0, 256).contains ("96000"));
    EXPECT_FALSE (device->isOpen());
    EXPECT_EQ (device->open (stereo, stereo, 44100.0, 128), "");
    EXPECT_TRUE (device->isOpen());
    EXPECT_EQ (device->getCurrentSampleRate(), 44100.0);
    EXPECT_EQ (device->getCurrentBufferSizeSamples(), 128);
    EXPECT_EQ (device->getInputLatencyInSamples(), 128);
    device->close();
    EXPECT_FALSE (device->isOpen());
}

TEST_F (SoftAudioTest, StartSoftRunsTheDefaultEffectOnTheDriverThread)
{
    ASSERT_EQ (regsvr32 ("/s ", driverFile()), 0);
    DriverControls driver (driverFile());
    ASSERT_TRUE (driver.isLoaded());
    ASSERT_EQ (driver.setSignal ("tone 997 0.5"), 1);

    // Built as the program builds it, before the window's first picture: the hidden graph
    // page waits for that picture, unless the software audio starts first.
    wait_for_first_picture();
    buildPanel();
    EXPECT_EQ (panel->graphPage, nullptr);
    AlertWatcher boxes ("OK");

    send (my_message_commands::startSoft);
    ASSERT_NE (panel->graphPage, nullptr);
    auto* const graphPage = panel->graphPage;
    first_picture_shown();
    settle();
    EXPECT_EQ (panel->graphPage, graphPage) << "built once";
    ASSERT_NE (device(), nullptr);
    EXPECT_TRUE (boxes.seen.isEmpty());
    EXPECT_EQ (device()->getTypeName(), "ASIO");
    EXPECT_EQ (device()->getName(), TARVO_ASIO_NAME);
    EXPECT_EQ (device()->getActiveInputChannels().countNumberOfSetBits(), 2);
    EXPECT_EQ (device()->getActiveOutputChannels().countNumberOfSetBits(), 2);
    EXPECT_EQ (device()->getCurrentBufferSizeSamples(), 256);
    EXPECT_TRUE (device()->isPlaying());

    // The editor loads the default effect; its gain plug-in set to 0.3 (output = input x 0.6).
    ASSERT_TRUE (defaultEffectLoaded());
    gainPlugin()->getParameters()[0]->setValueNotifyingHost (0.3f);
    std::vector<float> in, out;
    float worst = 1.0f, loudest = 0.0f;
    ASSERT_TRUE (run_until ([&]
                            {
        if (! driver.captureFrames (4096, in, out))
            return false;
        worst = 0.0f;
        loudest = 0.0f;
        for (size_t i = 0; i < in.size(); ++i)
        {
            worst = std::max (worst, std::abs (out[i] - 0.6f * in[i]));
            loudest = std::max (loudest, std::abs (out[i]));
        }
        return loudest > 0.25f && worst < 1.0e-4f; }))
        << "largest difference " << worst << ", loudest output " << loudest;

    // A second start leaves the running device and the graph alone (no reload either).
    auto* running = device();
    graph().removeNode (graph().getNodes().getLast()->nodeID);
    const auto nodesBefore = graph().getNumNodes();
    send (my_message_commands::startSoft);
    settle();
    EXPECT_EQ (device(), running);
    EXPECT_EQ (graph().getNumNodes(), nodesBefore);
    EXPECT_TRUE (boxes.seen.isEmpty());

    // "stop soft" closes the driver: its blocks stop, and another host may claim the card.
    send (my_message_commands::stopSoft);
    EXPECT_EQ (device(), nullptr);
    const auto blocks = driver.blocks();
    settle();
    EXPECT_EQ (driver.blocks(), blocks);
    SoftAudioDeviceManager other;
    EXPECT_EQ (open_software_audio_device (other, 2, 2, TARVO_ASIO_NAME), "");
    other.closeAudioDevice();
}

//==============================================================================
// Each error box from its real cause, in both languages: the box's texts and buttons, the
// panel left without a device and the default effect still loaded.
struct BoxCase
{
    const char* name;
    int box;
    const char* englishButtons;   // "|"-separated; empty: the box's own OK
    const char* chineseButtons;
};

void PrintTo (const BoxCase& c, std::ostream* os)
{
    *os << c.name << " (box " << c.box << ")";
}

class SoftAudioBoxes : public SoftAudioTest,
                       public testing::WithParamInterface<std::tuple<BoxCase, int>>
{
protected:
    // Brings about the case's cause; false when it could not.
    bool cause (const juce::String& name)
    {
        if (name == "nothing registered (administrator)" || name == "nothing registered (user)")
        {
            platform::set_administrator_for_testing (name.contains ("administrator") ? 1 : 0);
            return true;
        }
        if (regsvr32 ("/s ", driverFile()) != 0)
            return false;
        if (name == "driver file deleted")
            return driverFile().deleteFile();
        if (name == "held by another host")
        {
            holder = std::make_unique<SoftAudioDeviceManager>();
            return open_software_audio_device (*holder, 2, 2, TARVO_ASIO_NAME).isEmpty();
        }
        if (name == "sound card unplugged")
        {
            remove();
            return true;
        }
        if (name == "clock at an unsupported rate")
        {
            // Loaded here only: Windows cannot delete a loaded driver in the case above.
            driver = std::make_unique<DriverControls> (driverFile());
            if (! driver->isLoaded())
                return false;
            driver->setExternalClock (96000.0);
            return true;
        }
        return false;
    }

    std::unique_ptr<SoftAudioDeviceManager> holder;
    std::unique_ptr<DriverControls> driver;
};

TEST_P (SoftAudioBoxes, ShowsItsBox)
{
    const auto& [c, language] = GetParam();
    english_ui = language;
    const bool english = language == 1;
    const juce::String name (c.name);

    buildPanel (name != "sound card unplugged");
    ASSERT_TRUE (cause (name)) << c.name;

    // The user answers the second button where there is one (nothing happens then), else OK.
    AlertWatcher boxes (juce::StringArray ("NO", juce::String::fromUTF8 ("不不不"), "OK"));
    // As the application sets it: boxes with texts of their own switch native boxes off for
    // their time only; box 8 is the application's own kind of box.
    auto& look = juce::LookAndFeel::getDefaultLookAndFeel();
    look.setUsingNativeAlertWindows (c.box != 8);
    send (my_message_commands::startSoft);

    ASSERT_EQ (boxes.seen.size(), 1) << c.name;
    const auto& seen = boxes.seen.getFirst();
    const auto expected = box_text (c.box, english);
    EXPECT_EQ (seen.title, english ? "Tip" : juce::String::fromUTF8 ("提示"));
    if (c.box == 8)
    {
        EXPECT_TRUE (seen.message.startsWith (expected.message)) << seen.message;
        EXPECT_TRUE (seen.message.contains ("96000")) << seen.message;
    }
    else
    {
        EXPECT_EQ (seen.message, expected.message);
    }
    const auto buttons = juce::String::fromUTF8 (english ? c.englishButtons : c.chineseButtons);
    EXPECT_EQ (seen.buttons, buttons.isEmpty() ? juce::StringArray ("OK") : juce::StringArray::fromTokens (buttons, "|", {}));

    EXPECT_EQ (device(), nullptr);
    EXPECT_TRUE (defaultEffectLoaded());
#if JUCE_WINDOWS   // JUCE has no native boxes on Linux: the setting always reads as off there
    EXPECT_EQ (look.isUsingNativeAlertWindows(), c.box != 8);
#endif
    if (holder != nullptr)
        holder->closeAudioDevice();
}

static const BoxCase boxCases[] = {
    { "nothing registered (administrator)", 1, "Repair|NO", "修复|不不不" },
    { "nothing registered (user)", 4, "Open Installation Folder|NO", "打开安装目录|不不不" },
    { "held by another host", 5, "", "" },
    { "driver file deleted", 6, "", "" },
    { "sound card unplugged", 7, "", "" },
    { "clock at an unsupported rate", 8, "", "" },
};

INSTANTIATE_TEST_SUITE_P (Causes, SoftAudioBoxes, testing::Combine (testing::ValuesIn (boxCases), testing::Values (0, 1)),
                          [] (const auto& param)
                          {
                              auto name = juce::String (std::get<0> (param.param).name).retainCharacters ("abcdefghijklmnopqrstuvwxyz ");
                              return (name.replaceCharacter (' ', '_') + (std::get<1> (param.param) == 1 ? "_en" : "_zh")).toStdString();
                          });

//==============================================================================
// The repair, as the administrator's "Repair" starts it.
TEST_F (SoftAudioTest, RepairOn64BitCopiesBothDriversIntoSyswow64AndRegistersThem)
{
    const auto wow = platform::windows_folder().getChildFile ("syswow64");
    const auto report = soft_audio::repair_asio_driver();

    ASSERT_EQ (report.copies.size(), 2u);
    EXPECT_EQ (report.copies[0].target, wow.getChildFile ("tarvoAudioAsio.dll"));
    EXPECT_EQ (report.copies[1].target, wow.getChildFile ("tarvoAudioAsio64.dll"));
    for (const auto& copy : report.copies)
    {
        EXPECT_TRUE (copy.done);
        EXPECT_TRUE (copy.target.hasIdenticalContentTo (copy.source)) << copy.target.getFullPathName();
    }
    const auto t32 = wow.getChildFile ("tarvoAudioAsio.dll").getFullPathName().quoted();
    const auto t64 = wow.getChildFile ("tarvoAudioAsio64.dll").getFullPathName().quoted();
    ASSERT_EQ (report.registrations.size(), 4u);
    const juce::StringArray expected { "/u /s " + t32, "/s " + t32, "/u /s " + t64, "/s " + t64 };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (report.registrations[i].parameters, expected[(int) i]);
        EXPECT_EQ (report.registrations[i].exitCode, 0) << report.registrations[i].parameters;
    }
    EXPECT_TRUE (report.succeeded());
    EXPECT_EQ (soft_audio::box_after_repair (report, true), 2);

    // The panel's view of the registry names the 64-bit copy.
    EXPECT_EQ (platform::class_server_file (TARVO_ASIO_CLASS_ID), wow.getChildFile ("tarvoAudioAsio64.dll").getFullPathName());
}

TEST_F (SoftAudioTest, RepairFromTheBoxEndsWithExitWhichQuits)
{
    QuitRecorder app;
    buildPanel();
    AlertWatcher boxes (juce::StringArray ("Repair", "Exit"));
    english_ui = 1;
    send (my_message_commands::startSoft);

    ASSERT_EQ (boxes.seen.size(), 2);
    EXPECT_EQ (boxes.seen[0].message, box_text (1, true).message);
    EXPECT_EQ (boxes.seen[1].message, box_text (2, true).message);
    EXPECT_EQ (boxes.seen[1].buttons, juce::StringArray ("Exit", "NO"));
    EXPECT_EQ (app.quits, 1);
    // The next start (after the panel is reopened) finds the repaired driver.
    EXPECT_EQ (device(), nullptr);
    send (my_message_commands::startSoft);
    EXPECT_NE (device(), nullptr);
    EXPECT_EQ (boxes.seen.size(), 2);
}

TEST_F (SoftAudioTest, RepairOn32BitCopiesOnlyThe32BitDriverIntoTheWindowsFolder)
{
    platform::set_64bit_windows_for_testing (0);
    buildPanel();
    AlertWatcher boxes (juce::StringArray ("Repair", "NO"));
    english_ui = 1;
    send (my_message_commands::startSoft);
    ASSERT_EQ (boxes.seen.size(), 2);
    EXPECT_EQ (boxes.seen[1].message, box_text (3, true).message);

    const auto report = soft_audio::repair_asio_driver();
    const auto target = platform::windows_folder().getChildFile ("tarvoAudioAsio.dll");
    ASSERT_EQ (report.copies.size(), 1u);
    EXPECT_EQ (report.copies[0].target, target);
    EXPECT_TRUE (target.hasIdenticalContentTo (driverFile ("tarvoAudioAsio.dll")));
    ASSERT_EQ (report.registrations.size(), 2u);
    EXPECT_EQ (report.registrations[0].parameters, "/u /s " + target.getFullPathName().quoted());
    EXPECT_EQ (report.registrations[1].parameters, "/s " + target.getFullPathName().quoted());
    EXPECT_EQ (soft_audio::box_after_repair (report, false), 3);
#if ! JUCE_WINDOWS   // the real Windows folder has one
    EXPECT_FALSE (platform::windows_folder().getChildFile ("syswow64").exists());
#endif
}

#if ! JUCE_WINDOWS   // the shell is stood in for through PATH
TEST_F (SoftAudioTest, FailedRepairSendsTheUserToTheProgramFolder)
{
    // The 64-bit driver is missing from the program folder, and the installed one is older.
    const auto installed = platform::windows_folder().getChildFile ("syswow64").getChildFile ("tarvoAudioAsio64.dll");
    ASSERT_TRUE (installed.getParentDirectory().createDirectory());
    ASSERT_TRUE (installed.replaceWithText ("older driver"));
    ASSERT_TRUE (driverFile().deleteFile());
    const StandInTools shell (folder.folder(), { "xdg-open" });
    buildPanel();
    AlertWatcher boxes (juce::StringArray ("Repair", "Open Installation Folder"));
    english_ui = 1;
    send (my_message_commands::startSoft);

    ASSERT_EQ (boxes.seen.size(), 2);
    EXPECT_EQ (boxes.seen[1].message, box_text (4, true).message);
    EXPECT_TRUE (openedProgramFolder (shell)) << shell.record();
    EXPECT_EQ (installed.loadFileAsString(), "older driver");   // skipped, not deleted
}

TEST_F (SoftAudioTest, UserWhoIsNotAdministratorIsSentToTheProgramFolder)
{
    platform::set_administrator_for_testing (0);
    const StandInTools shell (folder.folder(), { "xdg-open" });
    buildPanel();
    AlertWatcher boxes (juce::String::fromUTF8 ("打开安装目录"));
    send (my_message_commands::startSoft);

    ASSERT_EQ (boxes.seen.size(), 1);
    EXPECT_EQ (boxes.seen[0].message, box_text (4, false).message);
    EXPECT_TRUE (openedProgramFolder (shell)) << shell.record();
    EXPECT_FALSE (platform::windows_folder().exists());   // nothing repaired
}
#endif
