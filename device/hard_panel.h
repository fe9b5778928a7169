#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include "device/DeviceInfoRecord.h"
#include "device/DeviceParameterBlock.h"
#include "device/UpdateInfo.h"
#include "skin/held_picture.h"
#include "skin/mode_btn_lookfeel.h"

class MainPageLink;

// The device page: six mode buttons, and the device's home in the program. It owns the
// parameter block and the device records, binds the device control library when it is
// built and handles every device event on the GUI thread, telling the main page that owns
// it through `mainPage`.
class hard_panel : public juce::Component,
                   public juce::Button::Listener,
                   public juce::Timer,
                   public juce::MessageListener
{
public:
    explicit hard_panel (MainPageLink& mainPage);
    ~hard_panel() override;

    static constexpr int modeCount = 6;

    // The picture folders of the mode buttons, mode 0 first ("mode\\Preset\\").
    static juce::StringArray modeFolders();

    void paint (juce::Graphics&) override;
    void buttonClicked (juce::Button*) override;
    void handleMessage (const juce::Message&) override;
    void timerCallback() override;

    // A mode 0..5 other than the current one, by the edit-compare-send rule.
    void setMode (int mode);
    // The button of soundMode on, the others off, without notification.
    void updateModeButtons();

    void postNewParameters();
    void postNewConnection();

    // The language notice of a connection (Chinese interface on a non-Chinese system).
    void check_system_locale();

    // Every user edit of the block goes through here (edit-compare-send under the lock);
    // true when the block changed and was sent.
    bool editParameters (const std::function<void (DeviceParameterBlock&)>& change);

    // The exit sends (main page, then this page's destructor): hardwareMode set and the
    // whole block sent, with no lock and no comparison, but only while the block holds
    // what the device reported, so defaults never overwrite the device's settings.
    void sendExitBlock (std::uint8_t hardwareMode);
    bool isBlockFromDevice() const noexcept { return blockFromDevice; }

    int link_state = 0;                      // 0 no device, 1 connecting, 2 connected
    DeviceParameterBlock parameterBlock;
    mode_btn_lookfeel modeLooks[modeCount];
    std::unique_ptr<juce::ToggleButton> modeButtons[modeCount];
    int autoDebug = 0;
    int errorNoticeShown = 0;
    DeviceInfoRecord deviceInfo, connectedInfo;
    UpdateInfo updateInfo;

private:
    skin::HeldPicture background { "PANEL\\hd.jpg" };
    void handleDeviceEvent (int code);
    bool fillBlockFromDevice();
    void postToMainPage (const juce::String& command, const juce::String& argument = {});
    void postToMainWindow (int commandId);
    void checkKernelDeviceOnConnect();
    void showTimeoutNotice();

    MainPageLink& mainPage;
    bool blockFromDevice = false;
    bool timeoutNoticeOpen = false;
    bool localeNoticeOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (hard_panel)
};

// The battery image number "1".."6" for a battery level (batteryRaw + 200).
juce::String battery_level_text (int value);

// A "hid_callback" argument read as Windows reads a number: leading blanks, an optional
// sign, then digits; no digits gives 0.
int parse_event_code (const juce::String& argument);
