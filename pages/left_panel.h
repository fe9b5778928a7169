#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include "device/main_page_link.h"
#include "pages/main_page_rules.h"
#include "skin/Linear_slider_look.h"
#include "skin/hard_set_look.h"
#include "skin/held_picture.h"
#include "skin/mode_btn_lookfeel.h"
#include "skin/skin_preload.h"

class hard_panel;
class driver_settings_view;
class record_panel;
class tarvo_eq3_set;
class tarvo_led_set;
class tarvo_zdy_set;
class tarvo_about_set;
class special_voice_panel;
struct DeviceParameterBlock;

// The main page: the device picture, connection and battery state and the navigation in
// the left column; levels, on/off pairs, pairing, ducking and noise reduction above; one
// of six pages below; the sound-effect panel to the right. It owns the device page, whose
// construction binds the device control library, and is the device page's MainPageLink.
// Every user edit goes to the device by the edit-compare-send rule; every refresh from the
// device sets controls silently, so a refresh never sends.
class left_panel : public juce::Component,
                   public juce::Slider::Listener,
                   public juce::Button::Listener,
                   public juce::MessageListener,
                   public juce::Timer,
                   public MainPageLink
{
public:
    left_panel();
    ~left_panel() override;

    // The pictures the window shows when it first appears (decoded ahead): skin folders, or
    // single pictures (or a part of one) and "*.png" patterns inside a folder.
    static SkinPictureList firstPagePictures();

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    // Messages from the device page: "hard_have_new_para", "hard_have_new_connect",
    // "hard_have_battery_para" (argument: battery image number "1".."6").
    void handleMessage (const juce::Message&) override;

    // The connecting animation.
    void timerCallback() override;

    // Shows the page of a page code (see page_codes) and remembers it in [sset] "mode".
    void showPage (int pageCode);

    // The device's controls and the six pages; the navigation and state pictures stay.
    void setDeviceControlsEnabled (bool enabled);

    // The device page's calls (MainPageLink): device events 1, 7 and 2 (or 3 completing a
    // connection), its messages posted to this page, and the kernel interface's view.
    void deviceDisconnected() override;
    void deviceConnecting() override;
    void deviceConnected() override;
    void postToMainPage (const juce::String& command, const juce::String& argument) override;
    driver_settings_view* driverSettingsView() const override { return driverSettings; }

    // What the device page's messages lead to.
    void refreshFromDevice (bool fromConnect);
    void refreshPairedUnitState();
    void showBatteryLevel (const juce::String& batteryImageNumber);

    hard_panel* devicePage() const noexcept { return hardPanel.get(); }

    // The kernel control interface's view; nothing creates one, so it stays null.
    driver_settings_view* driverSettings = nullptr;

    static constexpr int pageX = 186, pageY = 328, pageWidth = 822, pageHeight = 238;
    // The sound-effect panel, right of what the narrow window shows.
    static constexpr int soundPanelX = 1008, soundPanelWidth = 382, panelHeight = 574;
    static constexpr int levelCount = 4;
    // The block byte of each level slider: the third and fourth edit bytes 6 and 5.
    static constexpr int levelBytes[levelCount] = { 3, 4, 6, 5 };

    //==============================================================================
    std::uint8_t currentPageCode = 0;
    std::uint8_t rememberedLevels[levelCount] = { 100, 100, 100, 100 };   // by byte 3..6; above 8: not yet known
    std::uint8_t rememberedDuckLevel = 0;
    std::uint8_t rememberedNoiseReduction[2] = { 0, 0 };               // bytes 8 and 14
    int connectingFrame = 0;
    // Connected, but the device's block of this connection has not arrived yet: the device
    // controls stay disabled until it has.
    bool waitingForDeviceBlock = false;

    // The pictures the state views show, loaded once.
    struct StateImages
    {
        juce::Image noconnect, connecting[3], connect, zr7connect, kt4, kt4off;
        juce::Image headClose, headWork, headPair, mainConnected, mainUnconnect, mainPair;
    } images;

    // Looks (declared before the controls, which must go first).
    mode_btn_lookfeel navLooks[6], muteLook, onLook, offLook, switchLook, duckLooks[3], noiseLooks[4], batteryLooks[6];
    hard_set_look pairLook;
    Linear_slider_look sliderLook;

    // Controls, in the order they are made.
    std::unique_ptr<juce::ToggleButton> navMode, navRecord, navLight, navEq, navCustom, navAbout;
    std::unique_ptr<juce::Slider> levelSlider1, levelSlider2, levelSlider3, levelSlider4;
    std::unique_ptr<juce::Label> levelLabel1, levelLabel2, levelLabel3, levelLabel4;
    std::unique_ptr<juce::ToggleButton> muteButton1, muteButton2, muteButton3, muteButton4;
    std::unique_ptr<juce::ToggleButton> switch13On, switch13Off, hardwareOn, hardwareOff,
                                        switch12On, switch12Off, headSwitchOn, headSwitchOff;
    std::unique_ptr<juce::ToggleButton> headPairButton, mainPairButton;
    std::unique_ptr<juce::ImageButton> mainStateImage, headStateImage;
    std::unique_ptr<juce::ToggleButton> duckSwitch, duckButton1, duckButton2, duckButton3;
    std::unique_ptr<juce::ToggleButton> noiseSwitch, noiseButton1, noiseButton2, aiNoiseButton1, aiNoiseButton2;
    std::unique_ptr<juce::ImageButton> connectionImage, devicePicture;
    std::unique_ptr<juce::ToggleButton> batteryIndicator;

    // The same controls grouped, for the rules that treat them alike.
    struct LevelGroup { juce::Slider* slider; juce::Label* label; juce::ToggleButton* mute; int byte; };
    LevelGroup levelGroups[levelCount] {};
    juce::ToggleButton* navButtons[6] {};     // by page code 0 (device page) .. 5
    juce::ToggleButton* duckButtons[3] {};
    juce::ToggleButton* noiseButtons[4] {};   // noiseButton1, noiseButton2, aiNoiseButton1, aiNoiseButton2

    // Pages, shown one at a time in the page area.
    std::unique_ptr<record_panel> recordPage;
    std::unique_ptr<hard_panel> hardPanel;
    std::unique_ptr<tarvo_eq3_set> eqPage;
    std::unique_ptr<tarvo_led_set> lightPage;
    std::unique_ptr<tarvo_zdy_set> customPage;
    std::unique_ptr<tarvo_about_set> aboutPage;
    std::unique_ptr<special_voice_panel> soundPanel;

private:
    // The right background spans the page area and the sound-effect panel, which is seen only
    // while the window is wide: each side is a part of its own, the panel's decoded only once
    // a paint reaches it.
    static juce::Rectangle<int> soundPanelBounds() { return { soundPanelX, 0, soundPanelWidth, panelHeight }; }
    static juce::Rectangle<int> pageBackgroundPart() { return { 0, 0, soundPanelX - pageX, panelHeight }; }
    static juce::Rectangle<int> soundPanelBackgroundPart() { return soundPanelBounds().translated (-pageX, 0); }
    skin::HeldPicture leftBackground { "PANEL\\bk.jpg" }, pageBackground { "PANEL\\bk1.jpg", pageBackgroundPart() },
                      soundPanelBackground { "PANEL\\bk1.jpg", soundPanelBackgroundPart() };
    void createControls();
    // Builds the page of a page code (0: the device page), hidden; returns it.
    juce::Component* createPage (int pageCode);
    // The pages not built yet and the sound-effect panel, each in the state the device's
    // events so far have left the others in.
    void createRemainingPages();
    // The six pages in the order of their page codes 0 (device page) .. 5; null where a page
    // is not built yet.
    std::array<juce::Component*, 6> pagesByCode() const;

    // One edit of the block under device_param_lock, with the page's control updates.
    void editBlock (const std::function<void (DeviceParameterBlock&)>& change);
    void applyButton (juce::Button* button, DeviceParameterBlock& block);
    // What some buttons do to the kernel control interface's driver state, when it exists.
    void applyToKernelDevice (juce::Button* button);
    void setLevel (int group, int level, DeviceParameterBlock& block);
    void selectOnly (juce::ToggleButton* const* buttons, int count, int chosen);
    void setPair (juce::ToggleButton& on, juce::ToggleButton& off, bool isOn);

    void refreshMuteButtons (const DeviceParameterBlock& block, bool fromConnect);
    void refreshNoiseReduction (const DeviceParameterBlock& block);
    void refreshDuckLevel (const DeviceParameterBlock& block);
    void refreshHead (const DeviceParameterBlock& block);
    void showHeadPicture (HeadPicture);
    void showMainPicture (MainPicture);
    void refreshSettingsPages();
    void refreshAboutPage();
    void setCustomPageControlsEnabled (bool enabled);

    // What the pages built after the first picture take over (createRemainingPages).
    bool settingsPagesRefreshed = false;
    std::optional<bool> customPageControlsEnabled;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (left_panel)
};

// Shows one picture in all three states of an image view.
void show_image (juce::ImageButton& view, const juce::Image& image);
