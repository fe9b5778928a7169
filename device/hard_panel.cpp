#include "device/hard_panel.h"
#include "device/device_link.h"
#include "device/device_notices.h"
#include "device/kernel_device.h"
#include "device/main_page_link.h"
#include "core/app_state.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "platform/system.h"
#include "skin/skin_image.h"
#include <cstdio>

namespace
{
    struct ModeButtonPlace { const char* folder; int x, y; };

    // Image folders and places of the mode buttons, modes 0..5 (each 262 × 94).
    constexpr ModeButtonPlace modePlaces[hard_panel::modeCount] = {
        { "mode\\Preset\\", 3, 17 },   { "mode\\game\\", 273, 17 },  { "mode\\Broadcast\\", 543, 17 },
        { "mode\\Conference\\", 3, 122 }, { "mode\\sing\\", 273, 122 }, { "mode\\Custom\\", 543, 122 }
    };
    constexpr int modeButtonWidth = 262, modeButtonHeight = 94;

    // Standard output lines of the device side (diagnostics, never shown to the user).
    void printLine (const juce::String& text)
    {
        std::fputs (text.toRawUTF8(), stdout);
        std::fflush (stdout);
    }
}

juce::String battery_level_text (int value)
{
    if (value > 400)  return "6";
    if (value >= 390) return "5";
    if (value >= 378) return "4";
    if (value >= 374) return "3";
    if (value >= 361) return "2";
    return "1";
}

int parse_event_code (const juce::String& argument)
{
    auto p = argument.getCharPointer();
    while (p.isWhitespace())
        ++p;

    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    juce::int64 value = 0;
    while (p.isDigit() && value < 0x100000000LL)
    {
        value = value * 10 + (*p - '0');
        ++p;
    }
    return (int) (negative ? -value : value);
}

juce::StringArray hard_panel::modeFolders()
{
    juce::StringArray folders;
    for (auto& place : modePlaces)
        folders.add (place.folder);
    return folders;
}

//==============================================================================
hard_panel::hard_panel (MainPageLink& owner)
    : parameterBlock (DeviceParameterBlock::initial()), mainPage (owner)
{
    // deviceInfo, connectedInfo and updateInfo start zeroed; errorNoticeShown is 0.
    for (int mode = 0; mode < modeCount; ++mode)
    {
        const juce::String folder (modePlaces[mode].folder);
        auto button = std::make_unique<juce::ToggleButton>();
        set_folder_images (modeLooks[mode], folder);
        button->setLookAndFeel (&modeLooks[mode]);
        button->setBounds (modePlaces[mode].x, modePlaces[mode].y, modeButtonWidth, modeButtonHeight);
        button->addListener (this);
        addAndMakeVisible (button.get());
        modeButtons[mode] = std::move (button);
    }

    autoDebug = read_pset_int ("auto_debug", 0);

    // JUCE makes a listener's weak reference, which every posted message holds, the first
    // time a message is posted, without a lock: made here, the library's thread and the
    // GUI thread posting their first messages at once only read it.
    const juce::WeakReference<juce::MessageListener> madeBeforeAnyPost (this);

    // From here on the library may report events at any time; they queue until the GUI
    // thread handles them.
    device_link::setEventTarget (this);
    device_link::bind();

    startTimer (500);
}

hard_panel::~hard_panel()
{
    // First of all: no event may be posted to this page any more.
    device_link::clearEventTarget (this);

    for (auto& button : modeButtons)
        button->removeListener (this);
    stopTimer();

    sendExitBlock (1);

    for (auto& button : modeButtons)
    {
        button->setLookAndFeel (nullptr);
        button.reset();
    }
}

void hard_panel::sendExitBlock (std::uint8_t hardwareMode)
{
    if (! blockFromDevice)
        return;
    parameterBlock.hardwareMode = hardwareMode;
    device_link::sendParameterBlock (&parameterBlock);
}

bool hard_panel::editParameters (const std::function<void (DeviceParameterBlock&)>& change)
{
    return device_link::editParameterBlock (parameterBlock, change);
}

//==============================================================================
void hard_panel::paint (juce::Graphics& g)
{
    background.drawAt (g);
}

void hard_panel::buttonClicked (juce::Button* button)
{
    if (! button->getToggleState())
        return;
    for (int mode = 0; mode < modeCount; ++mode)
        if (modeButtons[mode].get() == button)
            setMode (mode);
}

void hard_panel::setMode (int mode)
{
    if (mode < 0 || mode > 5 || mode == parameterBlock.soundMode)
        return;
    editParameters ([mode] (DeviceParameterBlock& b) { b.soundMode = (std::uint8_t) mode; });
    updateModeButtons();
}

void hard_panel::updateModeButtons()
{
    for (auto& button : modeButtons)
        button->setToggleState (false, juce::dontSendNotification);
    if (parameterBlock.soundMode < modeCount)
        modeButtons[parameterBlock.soundMode]->setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
void hard_panel::postToMainPage (const juce::String& command, const juce::String& argument)
{
    mainPage.postToMainPage (command, argument);
}

void hard_panel::postToMainWindow (int commandId)
{
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->postCommandMessage (commandId);
}

void hard_panel::postNewParameters()  { postToMainPage (my_message_commands::hardHaveNewPara); }
void hard_panel::postNewConnection()  { postToMainPage (my_message_commands::hardHaveNewConnect); }

bool hard_panel::fillBlockFromDevice()
{
    if (! device_link::readParameterBlock (parameterBlock))
        return false;
    blockFromDevice = true;
    return true;
}

//==============================================================================
void hard_panel::handleMessage (const juce::Message& message)
{
    auto* m = dynamic_cast<const my_message*> (&message);
    if (m == nullptr)
        return;

    if (m->command == my_message_commands::setToHard)
    {
        parameterBlock.hardwareMode = 1;
        device_link::sendParameterBlock (&parameterBlock);
    }
    else if (m->command == my_message_commands::setToSoft)
    {
        parameterBlock.hardwareMode = 0;
        device_link::sendParameterBlock (&parameterBlock);
    }
    else if (m->command == my_message_commands::hidCallback)
    {
        auto code = parse_event_code (m->getArgument());
        printLine (juce::String::formatted ("handleMessage[%d]\n", code));
        handleDeviceEvent (code);
    }
}

void hard_panel::handleDeviceEvent (int code)
{
    switch (code)
    {
        case device_events::removed:
        {
            deviceInfo.clear();
            connectedInfo.clear();
            parameterBlock = DeviceParameterBlock::zeroed();
            updateInfo.clearTexts();
            blockFromDevice = false;
            postToMainWindow (main_window_commands::hideEffectsButton);
            mainPage.deviceDisconnected();
            set_device_name ("KT");
            link_state = 0;
            errorNoticeShown = 0;
            if (recorder_device_manager != nullptr && recorder_device_manager->getCurrentAudioDevice() != nullptr)
                recorder_device_manager->closeAudioDevice();
            break;
        }

        case device_events::connected:
        {
            link_state = 2;
            if (device_link::readDeviceInfo (deviceInfo))
            {
                set_device_name (deviceInfo.modelName());
                checkKernelDeviceOnConnect();
            }
            juce::Component::SafePointer<hard_panel> self (this);
            mainPage.deviceConnected();
            if (self != nullptr)
                check_system_locale();
            break;
        }

        case device_events::newParameters:
            if (fillBlockFromDevice())
            {
                postNewParameters();
                if (link_state == 1)
                {
                    link_state = 2;
                    mainPage.deviceConnected();
                }
            }
            break;

        case device_events::newBatteryValue:
            if (fillBlockFromDevice())
                postToMainPage (my_message_commands::hardHaveBatteryPara, battery_level_text (parameterBlock.batteryRaw + 200));
            break;

        case device_events::updateInfo:
            device_link::readUpdateInfo (updateInfo);
            break;

        case device_events::updateInfoAndParameters:
            if (device_link::functions().getUpdateInfo != nullptr)
            {
                updateInfo.clearTexts();
                device_link::readUpdateInfo (updateInfo);
                postToMainWindow (main_window_commands::showEffectsButton);
            }
            fillBlockFromDevice();
            break;

        case device_events::connecting:
            if (link_state == 0)
            {
                link_state = 1;
                mainPage.deviceConnecting();
            }
            break;

        case device_events::timedOut:
            showTimeoutNotice();
            break;

        case device_events::pairedUnitInfo:
            if (device_link::readConnectedInfo (connectedInfo))
                postNewConnection();
            break;

        case device_events::pairedUnitState:
            if (fillBlockFromDevice())
            {
                if (parameterBlock.pairedOnline == 0)
                    link_state = 1;
                postNewConnection();
            }
            break;

        default:
            break;
    }
}

//==============================================================================
// Repeated events must not stack notices: while one of a kind is open, a repeat only logs.
void hard_panel::showTimeoutNotice()
{
    if (timeoutNoticeOpen)
    {
        platform::debug_output ("HID time-out notice already open\n");
        return;
    }

    juce::Component::SafePointer<hard_panel> self (this);
    timeoutNoticeOpen = true;
    device_notices::showTimeoutNotice();
    if (self != nullptr)
        timeoutNoticeOpen = false;
}

void hard_panel::check_system_locale()
{
    if (english_ui != 0)
        return;
    auto language = platform::system_default_lang_id();
    if (language == 0 || language == 0x0804)
        return;
    if (read_pset_int ("language", 1) != 1)
        return;

    if (localeNoticeOpen)
    {
        platform::debug_output ("language notice already open\n");
        return;
    }

    juce::Component::SafePointer<hard_panel> self (this);
    localeNoticeOpen = true;
    auto answer = device_notices::askAboutSystemLocale();
    if (self != nullptr)
        localeNoticeOpen = false;

    if (answer == device_notices::LocaleAnswer::openSettings)
        run_command ("rundll32.exe shell32.dll,Control_RunDLL intl.cpl");
    else if (answer == device_notices::LocaleAnswer::neverAgain)
        write_language_off();
}

void hard_panel::checkKernelDeviceOnConnect()
{
    if (auto* kernel = kernel_device_instance; kernel != nullptr && kernel->initialise (mainPage.driverSettingsView()) != 0)
        device_notices::showKernelOpenFailure (check_audio_endpoints (kernel->driverCalls()));
}

void hard_panel::timerCallback()
{
    stopTimer();

    auto* kernel = kernel_device_instance;
    if (link_state == 2 && kernel != nullptr && ! kernel->isClosed() && autoDebug == 1
         && kernel->status.errorCount > 20 && errorNoticeShown == 0)
    {
        errorNoticeShown = 1;
        juce::Component::SafePointer<hard_panel> self (this);
        device_notices::showCommunicationErrorNotice();
        if (self == nullptr)
            return;
    }

    startTimer (1000);
}
