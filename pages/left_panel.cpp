#include "pages/left_panel.h"
#include "core/app_state.h"
#include "core/direct_sound.h"
#include "core/first_picture.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "device/device_link.h"
#include "device/driver_settings_view.h"
#include "device/hard_panel.h"
#include "device/kernel_device.h"
#include "pages/page_controls.h"
#include "pages/tarvo_about_set.h"
#include "pages/tarvo_eq3_set.h"
#include "pages/tarvo_led_set.h"
#include "pages/tarvo_zdy_set.h"
#include "recorder/recPanel.h"
#include "recorder/record_panel.h"
#include "skin/skin_image.h"
#include "soundpad/special_voice_panel.h"

void show_image (juce::ImageButton& view, const juce::Image& image)
{
    const auto clear = juce::Colours::transparentBlack;
    view.setImages (false, true, true, image, 1.0f, clear, image, 1.0f, clear, image, 1.0f, clear);
}

namespace
{
    // The level a mute toggle restores while the device has not told us one yet.
    constexpr std::uint8_t unknownLevelRestore = 4;

    // Values of bytes 8 and 14 for each noise button.
    constexpr std::uint8_t noiseValues[4][2] = { { 6, 0 }, { 14, 0 }, { 0, 1 }, { 0, 3 } };

    const char* const navigationFolders[6] = { "Navigation\\fast\\", "Navigation\\rec\\", "Navigation\\rgb\\",
                                               "Navigation\\eq\\", "Navigation\\zdy\\", "Navigation\\about\\" };
    const char* const noiseFolders[4] = { "denoise\\1\\", "denoise\\2\\", "denoise\\AI1\\", "denoise\\AI2\\" };
    const char* const duckFolders[3] = { "dondge\\1\\", "dondge\\2\\", "dondge\\3\\" };
}

//==============================================================================
SkinPictureList left_panel::firstPagePictures()
{
    // What the first picture shows, and no more: the fixed pictures of this page, its
    // backgrounds and the device page's, and one picture of each button. Until the device
    // connects, its controls show their disabled picture (1.png); the navigation shows each
    // page's normal and on pictures (2.png, 4.png: which page is on is a setting). The other
    // states, and the pages not shown yet, are decoded when first drawn (PictureOnFirstUse).
    juce::StringArray pictures { "PANEL\\*.png", "PANEL\\bk.jpg", "PANEL\\hd.jpg", "PANEL\\title1.jpg",
                                 "wirestate", "volVsliser\\1.png", "volVsliser\\th1.png" };
    for (auto* folder : navigationFolders)
        pictures.addArray ({ juce::String (folder) + "2.png", juce::String (folder) + "4.png" });

    juce::StringArray disabledPictures { "laba\\", "on\\", "off\\", "tog\\", "pair\\" };
    disabledPictures.addArray (juce::StringArray (duckFolders, 3));
    disabledPictures.addArray (juce::StringArray (noiseFolders, 4));
    disabledPictures.addArray (hard_panel::modeFolders());
    for (auto& folder : disabledPictures)
        pictures.add (folder + "1.png");

    SkinPictureList list (pictures.begin(), pictures.end());
    list.push_back ({ "PANEL\\bk1.jpg", pageBackgroundPart() });
    return list;
}

left_panel::left_panel()
{
    // The page and its device page load some hundred pictures one by one below; decoding them
    // on all cores first makes those loads cache hits and the window appears sooner.
    const auto preloaded = preload_skin_pictures (firstPagePictures());

    const skin::skin_loader skin;
    images.noconnect = skin ("PANEL\\noconnect.png");
    images.connecting[0] = skin ("PANEL\\connecting.png");
    images.connecting[1] = skin ("PANEL\\connecting1.png");
    images.connecting[2] = skin ("PANEL\\connecting2.png");
    images.connect = skin ("PANEL\\connect.png");
    images.zr7connect = skin ("PANEL\\zr7connect.png");
    images.kt4 = skin ("PANEL\\kt4.png");
    images.kt4off = skin ("PANEL\\kt4off.png");
    images.headClose = skin ("wirestate\\head_close.png");
    images.headWork = skin ("wirestate\\head_work.png");
    images.headPair = skin ("wirestate\\head_pair.png");
    images.mainConnected = skin ("wirestate\\main_connected.png");
    images.mainUnconnect = skin ("wirestate\\main_unconnect.png");
    images.mainPair = skin ("wirestate\\main_pair.png");

    for (int i = 0; i < 6; ++i)
        set_folder_images (navLooks[i], navigationFolders[i]);
    set_folder_images (muteLook, "laba\\");
    set_folder_images (onLook, "on\\");
    set_folder_images (offLook, "off\\");
    set_folder_images (switchLook, "tog\\");
    for (int i = 0; i < 3; ++i)
        set_folder_images (duckLooks[i], duckFolders[i]);
    for (int i = 0; i < 4; ++i)
        set_folder_images (noiseLooks[i], noiseFolders[i]);
    pairLook.setImages ("pair\\3.png", "pair\\4.png", "pair\\2.png", "pair\\1.png");
    for (int i = 0; i < 6; ++i)
    {
        const auto file = "battery\\" + juce::String (i + 1) + ".png";
        batteryLooks[i].setImages (file, file, file, file);
    }

    createControls();

    // The first picture shows the device page's controls and one page: the other pages and
    // the sound-effect panel (right of the narrow window) are built once it is shown.
    const int firstPageCode = start_page_code (read_settings_int ("sset", "mode", page_codes::devicePageBit));
    createPage (0);   // the device page
    if (firstPageCode >= page_codes::record && firstPageCode <= page_codes::about)
        createPage (firstPageCode);

    setDeviceControlsEnabled (false);
    showPage (firstPageCode);

    run_after_first_picture ([safe = juce::Component::SafePointer<left_panel> (this)]
    {
        if (safe != nullptr)
            safe->createRemainingPages();
    });
}

void left_panel::createControls()
{
    auto toggle = [this] (juce::LookAndFeel& look, int x, int y, int w, int h)
    {
        return add_image_toggle (*this, *this, look, { x, y, w, h });
    };
    auto imageView = [this] (const juce::Image& image, int x, int y, int w, int h)
    {
        auto view = std::make_unique<juce::ImageButton>();
        show_image (*view, image);
        view->setBounds (x, y, w, h);
        addAndMakeVisible (view.get());
        return view;
    };

    // Navigation: one under the other, 8 pixels apart.
    std::unique_ptr<juce::ToggleButton>* nav[6] = { &navMode, &navRecord, &navLight, &navEq, &navCustom, &navAbout };
    for (int i = 0; i < 6; ++i)
    {
        *nav[i] = toggle (navLooks[i], 13, 269 + 48 * i, 164, 40);
        navButtons[i] = nav[i]->get();
    }

    // Levels: label at the slider's x + 20, y + 122; mute at x - 4, y + 124.
    std::unique_ptr<juce::Slider>* sliders[levelCount] = { &levelSlider1, &levelSlider2, &levelSlider3, &levelSlider4 };
    std::unique_ptr<juce::Label>* labels[levelCount] = { &levelLabel1, &levelLabel2, &levelLabel3, &levelLabel4 };
    std::unique_ptr<juce::ToggleButton>* mutes[levelCount] = { &muteButton1, &muteButton2, &muteButton3, &muteButton4 };
    const int sliderX[levelCount] = { 251, 376, 502, 627 };
    for (int i = 0; i < levelCount; ++i)
    {
        const int x = sliderX[i], y = 180;
        auto slider = std::make_unique<juce::Slider> ("new slider");
        slider->setRange (0.0, 8.0, 1.0);
        slider->setSliderStyle (juce::Slider::LinearVertical);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider->setLookAndFeel (&sliderLook);
        slider->setBounds (x, y, 12, 120);
        slider->addListener (this);
        addAndMakeVisible (slider.get());

        auto label = std::make_unique<juce::Label> (juce::String(), juce::String());
        label->setText ("0", juce::dontSendNotification);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        label->setFont (juce::Font (16.0f, juce::Font::plain));
        label->setJustificationType (juce::Justification::left);
        label->setEditable (false, false, false);
        label->setBounds (x + 20, y + 122, 60, 20);
        addAndMakeVisible (label.get());

        auto mute = toggle (muteLook, x - 4, y + 124, 18, 16);

        levelGroups[i] = { slider.get(), label.get(), mute.get(), levelBytes[i] };
        *sliders[i] = std::move (slider);
        *labels[i] = std::move (label);
        *mutes[i] = std::move (mute);
    }

    // On/off pairs: "off" 6 pixels right of "on".
    switch13On = toggle (onLook, 291, 20, 44, 28);
    switch13Off = toggle (offLook, 341, 20, 44, 28);
    hardwareOn = toggle (onLook, 536, 20, 44, 28);
    hardwareOff = toggle (offLook, 586, 20, 44, 28);
    switch12On = toggle (onLook, 793, 20, 44, 28);
    switch12Off = toggle (offLook, 843, 20, 44, 28);
    headSwitchOn = toggle (onLook, 700, 81, 44, 28);
    headSwitchOff = toggle (offLook, 750, 81, 44, 28);

    // Pairing, each with its state picture 10 pixels to the right.
    headPairButton = toggle (pairLook, 803, 81, 90, 28);
    mainPairButton = toggle (pairLook, 293, 81, 90, 28);
    mainStateImage = imageView (images.mainUnconnect, 393, 87, 100, 15);
    headStateImage = imageView (images.headWork, 903, 87, 100, 15);

    duckSwitch = toggle (switchLook, 937, 142, 33, 18);
    duckButton1 = toggle (duckLooks[0], 715, 176, 86, 28);
    duckButton2 = toggle (duckLooks[1], 801, 176, 86, 28);
    duckButton3 = toggle (duckLooks[2], 887, 176, 86, 28);
    duckButtons[0] = duckButton1.get();
    duckButtons[1] = duckButton2.get();
    duckButtons[2] = duckButton3.get();

    noiseSwitch = toggle (switchLook, 937, 220, 33, 18);
    noiseButton1 = toggle (noiseLooks[0], 715, 246, 129, 28);
    noiseButton2 = toggle (noiseLooks[1], 844, 246, 129, 28);
    aiNoiseButton1 = toggle (noiseLooks[2], 715, 289, 129, 28);
    aiNoiseButton2 = toggle (noiseLooks[3], 844, 289, 129, 28);
    noiseButtons[0] = noiseButton1.get();
    noiseButtons[1] = noiseButton2.get();
    noiseButtons[2] = aiNoiseButton1.get();
    noiseButtons[3] = aiNoiseButton2.get();

    connectionImage = imageView (images.noconnect, 20, 226, 120, 12);
    connectionImage->addMouseListener (this, false);
    devicePicture = imageView (images.kt4off, 36, 35, 118, 165);

    // Shown only once the device reports its battery; never clickable.
    batteryIndicator = std::make_unique<juce::ToggleButton>();
    batteryIndicator->setLookAndFeel (&batteryLooks[0]);
    batteryIndicator->setBounds (146, 225, 28, 14);
    batteryIndicator->addListener (this);
    batteryIndicator->setEnabled (false);
    addAndMakeVisible (batteryIndicator.get());
    batteryIndicator->setVisible (false);
}

juce::Component* left_panel::createPage (int pageCode)
{
    juce::Component* page = nullptr;
    switch (pageCode)
    {
        case page_codes::record:
        {
            recordPage = std::make_unique<record_panel>();
            auto recorder = std::make_unique<recPanel>();
            recorder->setBounds (0, 0, pageWidth, pageHeight);
            activeRecorderPanel = recorder.get();
            recordPage->setRecorder (std::move (recorder));
            page = recordPage.get();
            break;
        }
        // Stores itself as hard_panel_instance before it binds the library: events post through it.
        case 0:                  hardPanel = std::make_unique<hard_panel> (*this); page = hardPanel.get(); break;
        case page_codes::eq:     eqPage = std::make_unique<tarvo_eq3_set>();       page = eqPage.get(); break;
        case page_codes::light:  lightPage = std::make_unique<tarvo_led_set>();    page = lightPage.get(); break;
        case page_codes::custom: customPage = std::make_unique<tarvo_zdy_set>();   page = customPage.get(); break;
        case page_codes::about:  aboutPage = std::make_unique<tarvo_about_set>();  page = aboutPage.get(); break;
        default: break;
    }
    if (page != nullptr)
    {
        page->setBounds (pageX, pageY, pageWidth, pageHeight);
        addChildComponent (page);
    }
    return page;
}

void left_panel::createRemainingPages()
{
    const auto pages = pagesByCode();
    for (int code = 0; code < (int) pages.size(); ++code)
    {
        if (pages[(size_t) code] != nullptr)
            continue;
        auto* page = createPage (code);

        // What the device's events so far did to the pages built with this one. The light,
        // custom and information pages read the device's state when they are built.
        page->setEnabled (hardPanel->isEnabled());
        if (page == customPage.get() && customPageControlsEnabled.has_value())
            customPage->setControlsEnabled (*customPageControlsEnabled);
        if (page == eqPage.get() && settingsPagesRefreshed)
            eqPage->refreshFromDevice();
    }

    if (soundPanel == nullptr)
    {
        soundPanel = std::make_unique<special_voice_panel>();
        soundPanel->setBounds (soundPanelBounds());
        addAndMakeVisible (soundPanel.get());
    }
}

std::array<juce::Component*, 6> left_panel::pagesByCode() const
{
    return { hardPanel.get(), recordPage.get(), lightPage.get(), eqPage.get(), customPage.get(), aboutPage.get() };
}

left_panel::~left_panel()
{
    for (auto* child : getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child))
            button->removeListener (this);
        if (auto* slider = dynamic_cast<juce::Slider*> (child))
            slider->removeListener (this);
    }
    connectionImage->removeMouseListener (this);
    stopTimer();

    // The device is left in software mode by this send and back in hardware mode by the
    // device page's own send, in this order.
    if (hardPanel != nullptr)
        hardPanel->sendExitBlock (0);
    hardPanel.reset();

    if (activeRecorderPanel != nullptr && recordPage != nullptr && activeRecorderPanel == recordPage->recorder())
        activeRecorderPanel = nullptr;
    recordPage.reset();
    eqPage.reset();
    lightPage.reset();
    customPage.reset();
    aboutPage.reset();
    soundPanel.reset();
}

//==============================================================================
void left_panel::paint (juce::Graphics& g)
{
    leftBackground.drawAt (g, 0, 0);
    pageBackground.drawAt (g, pageX, 0);
    soundPanelBackground.drawAt (g, soundPanelX, 0);   // decoded once a wide window shows it
}


void left_panel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.eventComponent != connectionImage.get())
        return;
    if (e.mods.isRightButtonDown())
        run_command ("mmc devmgmt.msc");
    if (e.mods.isLeftButtonDown())
        run_command ("rundll32.exe shell32.dll,Control_RunDLL MMSys.cpl");
}

//==============================================================================
void left_panel::showPage (int pageCode)
{
    currentPageCode = (std::uint8_t) (pageCode & 0xff);
    write_settings_int ("sset", "mode", currentPageCode);

    for (auto* page : pagesByCode())
        if (page != nullptr)
            page->setVisible (false);
    for (auto* nav : navButtons)
        nav->setToggleState (false, juce::dontSendNotification);

    if ((currentPageCode & page_codes::devicePageBit) != 0)
    {
        hardPanel->setVisible (true);
        navMode->setToggleState (true, juce::dontSendNotification);
        hardPanel->updateModeButtons();
    }
    else if (currentPageCode >= page_codes::record && currentPageCode <= page_codes::about)
    {
        if (pagesByCode()[currentPageCode] == nullptr)
            createRemainingPages();   // chosen before the first picture was shown
        navButtons[currentPageCode]->setToggleState (true, juce::dontSendNotification);
        pagesByCode()[currentPageCode]->setVisible (true);
    }
}

void left_panel::setDeviceControlsEnabled (bool enabled)
{
    for (auto& level : levelGroups)
    {
        level.slider->setEnabled (enabled);
        level.mute->setEnabled (enabled);
    }
    for (auto* button : { switch13On.get(), switch13Off.get(), hardwareOn.get(), hardwareOff.get(),
                          switch12On.get(), switch12Off.get(), headSwitchOn.get(), headSwitchOff.get(),
                          duckSwitch.get(), duckButton1.get(), duckButton2.get(), duckButton3.get(),
                          noiseSwitch.get(), noiseButton1.get(), noiseButton2.get(), aiNoiseButton1.get(), aiNoiseButton2.get(),
                          headPairButton.get(), mainPairButton.get() })
        button->setEnabled (enabled);
    for (auto* page : pagesByCode())
        if (page != nullptr)
            page->setEnabled (enabled);
    headStateImage->setVisible (enabled);
}

//==============================================================================
void left_panel::editBlock (const std::function<void (DeviceParameterBlock&)>& change)
{
    // The control updates and the pairing commands run inside the lock too.
    const SharedStateLock lock;
    if (hardPanel != nullptr)
        hardPanel->editParameters (change);
}

void left_panel::sliderValueChanged (juce::Slider* slider)
{
    for (int i = 0; i < levelCount; ++i)
    {
        if (slider != levelGroups[i].slider)
            continue;
        editBlock ([this, i] (DeviceParameterBlock& block)
        {
            auto& level = levelGroups[i];
            const auto v = (std::uint8_t) juce::jlimit (0, 8, (int) level.slider->getValue());
            setLevel (i, v, block);
            rememberedLevels[level.byte - 3] = v;
            if (v != 0)
                level.mute->setToggleState (false, juce::dontSendNotification);
        });
    }
}

void left_panel::buttonClicked (juce::Button* button)
{
    for (int code = 0; code < 6; ++code)
        if (button == navButtons[code])
            showPage (code == 0 ? (currentPageCode | page_codes::devicePageBit) : code);

    editBlock ([this, button] (DeviceParameterBlock& block) { applyButton (button, block); });
    applyToKernelDevice (button);
}

void left_panel::applyToKernelDevice (juce::Button* button)
{
    // Nothing creates the kernel control interface, so in this program this does nothing.
    auto* kernel = kernel_device_instance;
    if (kernel == nullptr)
        return;

    if (button == duckSwitch.get())
    {
        kernel->sendCommand();
        if (driverSettings != nullptr)
            driverSettings->setControlsEnabled (true);
    }
    else if (button == hardwareOn.get() || button == hardwareOff.get())
    {
        for (auto offset : kernel_device::hardwareWords)
            kernel->setStateWord (offset, button == hardwareOn.get() ? 1 : 0);
        kernel->writeState();
    }
    else if (button == switch12On.get())
    {
        kernel->setMonitorFlag (true);
    }
    else if (button == switch12Off.get())
    {
        for (auto offset : kernel_device::monitorWords)
            kernel->setStateWord (offset, 0);
        kernel->writeState();
    }
}

void left_panel::setLevel (int group, int level, DeviceParameterBlock& block)
{
    auto& g = levelGroups[group];
    block[g.byte] = (std::uint8_t) level;
    g.slider->setValue (level, juce::dontSendNotification);
    g.label->setText (level_percent_text (level), juce::dontSendNotification);
}

void left_panel::selectOnly (juce::ToggleButton* const* buttons, int count, int chosen)
{
    for (int i = 0; i < count; ++i)
        buttons[i]->setToggleState (i == chosen, juce::dontSendNotification);
}

void left_panel::setPair (juce::ToggleButton& on, juce::ToggleButton& off, bool isOn)
{
    on.setToggleState (isOn, juce::dontSendNotification);
    off.setToggleState (! isOn, juce::dontSendNotification);
}

void left_panel::applyButton (juce::Button* button, DeviceParameterBlock& block)
{
    for (int i = 0; i < levelCount; ++i)
    {
        auto& level = levelGroups[i];
        if (button != level.mute)
            continue;
        auto remembered = rememberedLevels[level.byte - 3];
        if (remembered > 8)
            remembered = unknownLevelRestore;
        setLevel (i, level.mute->getToggleState() ? 0 : remembered, block);
        return;
    }

    if (button == duckSwitch.get())
    {
        const bool on = duckSwitch->getToggleState();
        if (on && rememberedDuckLevel == 0)
            rememberedDuckLevel = 1;
        block.duckLevel = on ? rememberedDuckLevel : 0;
        for (auto* duck : duckButtons)
            duck->setEnabled (on);
        if (on && rememberedDuckLevel <= 3)
            selectOnly (duckButtons, 3, rememberedDuckLevel - 1);
        return;
    }
    for (int i = 0; i < 3; ++i)
    {
        if (button != duckButtons[i])
            continue;
        block.duckLevel = rememberedDuckLevel = (std::uint8_t) (i + 1);
        selectOnly (duckButtons, 3, i);
        return;
    }

    struct Pair { juce::ToggleButton* on; juce::ToggleButton* off; int byte; };
    const Pair pairs[] = { { switch13On.get(), switch13Off.get(), DeviceParameterBlock::switch13Byte },
                           { hardwareOn.get(), hardwareOff.get(), DeviceParameterBlock::hardwareModeByte },
                           { switch12On.get(), switch12Off.get(), DeviceParameterBlock::switch12Byte } };
    for (auto& pair : pairs)
    {
        if (button != pair.on && button != pair.off)
            continue;
        auto* clicked = static_cast<juce::ToggleButton*> (button);
        auto* other = clicked == pair.on ? pair.off : pair.on;
        block[pair.byte] = clicked == pair.on ? 1 : 0;
        // Exactly one of the pair stays on: a click on the one already on keeps it on.
        if (clicked->getToggleState())
            other->setToggleState (false, juce::dontSendNotification);
        else
            clicked->setToggleState (true, juce::dontSendNotification);
        return;
    }

    if (button == headSwitchOn.get() || button == headSwitchOff.get())
    {
        const bool on = button == headSwitchOn.get();
        block.headSwitch = on ? 1 : 0;
        headPairButton->setEnabled (on);
        setPair (*headSwitchOn, *headSwitchOff, on);
        return;
    }

    if (button == noiseSwitch.get())
    {
        const bool on = noiseSwitch->getToggleState();
        block.noiseReduction = on ? rememberedNoiseReduction[0] : 0;
        block.aiNoiseReduction = on ? rememberedNoiseReduction[1] : 0;
        for (auto* noise : noiseButtons)
            noise->setEnabled (on);
        return;
    }
    for (int i = 0; i < 4; ++i)
    {
        if (button != noiseButtons[i])
            continue;
        block.noiseReduction = rememberedNoiseReduction[0] = noiseValues[i][0];
        block.aiNoiseReduction = rememberedNoiseReduction[1] = noiseValues[i][1];
        selectOnly (noiseButtons, 4, i);
        return;
    }

    // Pairing changes no byte: it is a command of its own.
    if (button == mainPairButton.get())
        device_link::setEnv (2, 0);
    else if (button == headPairButton.get())
        device_link::setEnv (3, 0);
}

//==============================================================================
void left_panel::handleMessage (const juce::Message& message)
{
    auto* m = dynamic_cast<const my_message*> (&message);
    if (m == nullptr)
        return;

    if (m->command == my_message_commands::hardHaveNewPara)
    {
        refreshFromDevice (false);
    }
    else if (m->command == my_message_commands::hardHaveNewConnect)
    {
        refreshFromDevice (true);
        refreshPairedUnitState();
    }
    else if (m->command == my_message_commands::hardHaveBatteryPara)
    {
        showBatteryLevel (m->getArgument());
    }
}

void left_panel::postToMainPage (const juce::String& command, const juce::String& argument)
{
    post_my_message (*this, command, argument);
}

void left_panel::deviceDisconnected()
{
    waitingForDeviceBlock = false;
    setDeviceControlsEnabled (false);
    batteryIndicator->setVisible (false);
    show_image (*connectionImage, images.noconnect);
    show_image (*devicePicture, images.kt4off);
    show_image (*mainStateImage, images.mainUnconnect);
    stopRecordingIfActive();
    refreshAboutPage();
    stopTimer();
    close_direct_sound_device();
}

void left_panel::deviceConnecting()
{
    connectingFrame = 0;
    startTimer (500);
    show_image (*connectionImage, images.connecting[0]);
}

void left_panel::timerCallback()
{
    stopTimer();
    connectingFrame = (connectingFrame + 1) % 3;
    show_image (*connectionImage, images.connecting[connectingFrame]);
    startTimer (500);
}

void left_panel::deviceConnected()
{
    // Opened anew on the endpoints of the model that has just connected.
    get_direct_sound_manager();
    close_direct_sound_device();
    reopen_direct_sound_device();

    // The controls edit the block the device reported: until its first block of this
    // connection has arrived they stay disabled, so no edit sends a block never read. The
    // refresh that block brings turns them on.
    waitingForDeviceBlock = ! hardPanel->isBlockFromDevice();
    const int modelClass = get_device_model_class();
    if (! waitingForDeviceBlock)
    {
        setDeviceControlsEnabled (true);
        mainPairButton->setEnabled (modelClass != 2);
    }
    stopTimer();

    if (modelClass == 1)
    {
        show_image (*connectionImage, images.connect);
        show_image (*devicePicture, images.kt4);
        setCustomPageControlsEnabled (true);
    }
    else if (modelClass == 2)
    {
        show_image (*connectionImage, images.zr7connect);
        setCustomPageControlsEnabled (false);
        const bool online = hardPanel->parameterBlock.pairedOnline != 0;
        show_image (*devicePicture, online ? images.kt4 : images.kt4off);
        show_image (*mainStateImage, online ? images.mainConnected : images.mainUnconnect);
    }
}

void left_panel::refreshFromDevice (bool fromConnect)
{
    if (hardPanel == nullptr)
        return;
    const auto block = hardPanel->parameterBlock;

    // The connection's first block from the device: the controls may edit it now (the
    // steps below then set the state of the controls that depend on it).
    if (waitingForDeviceBlock && hardPanel->isBlockFromDevice())
    {
        waitingForDeviceBlock = false;
        setDeviceControlsEnabled (true);
    }

    for (auto& level : levelGroups)
    {
        level.slider->setValue (block[level.byte], juce::dontSendNotification);
        // A value beyond the range shows as far as the slider goes.
        level.label->setText (level_percent_text ((int) level.slider->getValue()), juce::dontSendNotification);
    }
    refreshMuteButtons (block, fromConnect);

    setPair (*switch13On, *switch13Off, block.switch13 != 0);
    setPair (*hardwareOn, *hardwareOff, block.hardwareMode != 0);
    setPair (*switch12On, *switch12Off, block.switch12 != 0);

    refreshNoiseReduction (block);
    refreshDuckLevel (block);
    refreshHead (block);
    refreshSettingsPages();
    hardPanel->updateModeButtons();

    mainPairButton->setEnabled (get_device_model_class() != 2);

    // Still waiting for the device's block: what the steps above enabled waits too.
    if (waitingForDeviceBlock)
        setDeviceControlsEnabled (false);
}

void left_panel::refreshMuteButtons (const DeviceParameterBlock& block, bool fromConnect)
{
    for (auto& level : levelGroups)
    {
        const auto value = block[level.byte];
        auto& remembered = rememberedLevels[level.byte - 3];

        if (level.byte == 4)
        {
            // The second level follows the device whenever it is not muted.
            if (! level.mute->getToggleState())
            {
                remembered = value;
                continue;
            }
            if (value == 0)
                continue;
        }
        else if (remembered <= 8)
        {
            continue;   // already known: the device's later values do not replace it
        }

        if (! fromConnect)
            remembered = value;
        if (remembered != 0)
            level.mute->setToggleState (false, juce::dontSendNotification);
    }
}

void left_panel::refreshNoiseReduction (const DeviceParameterBlock& block)
{
    const int chosen = noise_button_for (block.noiseReduction, block.aiNoiseReduction);
    noiseSwitch->setToggleState (chosen >= 0, juce::dontSendNotification);
    for (auto* noise : noiseButtons)
        noise->setEnabled (chosen >= 0);
    if (chosen < 0)
        return;
    rememberedNoiseReduction[0] = block.noiseReduction;
    rememberedNoiseReduction[1] = block.aiNoiseReduction;
    selectOnly (noiseButtons, 4, chosen);
}

void left_panel::refreshDuckLevel (const DeviceParameterBlock& block)
{
    rememberedDuckLevel = block.duckLevel;
    const int chosen = duck_button_for (block.duckLevel);
    duckSwitch->setToggleState (chosen >= 0, juce::dontSendNotification);
    for (auto* duck : duckButtons)
        duck->setEnabled (chosen >= 0);
    if (chosen >= 0)
        selectOnly (duckButtons, 3, chosen);
}

void left_panel::refreshHead (const DeviceParameterBlock& block)
{
    const bool on = block.headSwitch != 0;
    headPairButton->setEnabled (on);
    setPair (*headSwitchOn, *headSwitchOff, on);
    showHeadPicture (head_picture (block.headSwitch, block.headState));
    showMainPicture (main_picture_on_refresh (block.mainState));
}

void left_panel::showHeadPicture (HeadPicture picture)
{
    switch (picture)
    {
        case HeadPicture::close: show_image (*headStateImage, images.headClose); break;
        case HeadPicture::work:  show_image (*headStateImage, images.headWork); break;
        case HeadPicture::pair:  show_image (*headStateImage, images.headPair); break;
        case HeadPicture::keep:  break;
    }
}

void left_panel::showMainPicture (MainPicture picture)
{
    switch (picture)
    {
        case MainPicture::connected: show_image (*mainStateImage, images.mainConnected); break;
        case MainPicture::unconnect: show_image (*mainStateImage, images.mainUnconnect); break;
        case MainPicture::pair:      show_image (*mainStateImage, images.mainPair); break;
        case MainPicture::keep:      break;
    }
}

void left_panel::refreshSettingsPages()
{
    // A page not built yet reads the device's state when it is.
    settingsPagesRefreshed = true;
    if (eqPage != nullptr)     eqPage->refreshFromDevice();
    if (aboutPage != nullptr)  aboutPage->refreshFromDevice();
    if (customPage != nullptr) customPage->refreshFromDevice();
    if (lightPage != nullptr)  lightPage->refreshFromDevice();
}

void left_panel::setCustomPageControlsEnabled (bool enabled)
{
    customPageControlsEnabled = enabled;
    if (customPage != nullptr)
        customPage->setControlsEnabled (enabled);
}

void left_panel::refreshAboutPage()
{
    if (aboutPage != nullptr)
        aboutPage->refreshFromDevice();
}

void left_panel::refreshPairedUnitState()
{
    if (hardPanel == nullptr)
        return;
    const bool online = hardPanel->parameterBlock.pairedOnline != 0;

    if (get_device_model_class() == 2)
    {
        if (! online)
        {
            // Without its wireless unit the device cannot be used.
            setDeviceControlsEnabled (false);
            batteryIndicator->setVisible (false);
            hardPanel->connectedInfo.clear();
        }
        show_image (*devicePicture, online ? images.kt4 : images.kt4off);
    }
    else if (! online)
    {
        hardPanel->connectedInfo.clear();
    }
    show_image (*mainStateImage, online ? images.mainConnected : images.mainUnconnect);

    refreshAboutPage();
}

void left_panel::showBatteryLevel (const juce::String& batteryImageNumber)
{
    if (hardPanel == nullptr)
        return;
    const auto block = hardPanel->parameterBlock;

    batteryIndicator->setVisible (true);
    if (const int look = battery_look_for (batteryImageNumber); look > 0)
        batteryIndicator->setLookAndFeel (&batteryLooks[look - 1]);

    showHeadPicture (head_picture (block.headSwitch, block.headState));
    showMainPicture (main_picture_on_battery (block.mainState));
    refreshAboutPage();
}
