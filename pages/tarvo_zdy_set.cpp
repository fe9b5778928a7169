#include "pages/tarvo_zdy_set.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "device/device_link.h"
#include "device/device_notices.h"
#include "device/hard_panel.h"
#include "pages/effect_list_file.h"
#include "pages/page_controls.h"
#include "skin/skin_image.h"

namespace
{
    const juce::Colour comboFace { 0xff2c343f };

    juce::String text (const char* chinese, const char* english)
    {
        return english_ui == 1 ? juce::String (english) : juce::String::fromUTF8 (chinese);
    }

    juce::String listPath()
    {
        return english_ui == 1 ? "/TarvoUploadFile/H4Max/list_kt4_en.xml" : "/TarvoUploadFile/H4Max/list_kt4.xml";
    }
}

tarvo_zdy_set::tarvo_zdy_set (std::unique_ptr<PresetListSource> source)
    : juce::Thread ("download thread"), listSource (std::move (source))
{
    createControls();
    loadLocalEffectList();
    refreshFromDevice();
}

void tarvo_zdy_set::createControls()
{
    refreshLook.setImages ("refresh\\3.png", "refresh\\4.png", "refresh\\2.png", "refresh\\1.png");
    saveSelfLook.setImages ("saveSelf\\3.png", "saveSelf\\4.png", "saveSelf\\2.png", "saveSelf\\1.png");
    comboLook.setImages ("efflist\\2.jpg", "efflist\\4.jpg", "efflist\\3.jpg", "efflist\\1.jpg");
    switchOnLook.setImages ("on\\3.png", "on\\4.png", "on\\2.png", "on\\1.png");
    switchOffLook.setImages ("off\\3.png", "off\\4.png", "off\\2.png", "off\\1.png");

    auto toggle = [this] (juce::LookAndFeel& look, int x, int y, int w, int h)
    {
        return add_image_toggle (*this, *this, look, { x, y, w, h });
    };

    refreshButton = toggle (refreshLook, 99, 76, 102, 30);
    saveSelfButton = toggle (saveSelfLook, 576, 76, 102, 30);

    effectCombo = std::make_unique<juce::ComboBox>();
    effectCombo->setLookAndFeel (&comboLook);
    effectCombo->setBounds (306, 76, 230, 30);
    effectCombo->addListener (this);
    applyComboColours (*effectCombo, false);
    addAndMakeVisible (effectCombo.get());

    switch1OnButton = toggle (switchOnLook, 270, 177, 44, 28);
    switch1OffButton = toggle (switchOffLook, 320, 177, 44, 28);
    switch2OnButton = toggle (switchOnLook, 526, 177, 44, 28);
    switch2OffButton = toggle (switchOffLook, 576, 177, 44, 28);
}

void tarvo_zdy_set::applyComboColours (juce::ComboBox& box, bool rebuilt)
{
    box.setColour (juce::ComboBox::backgroundColourId, comboFace);
    box.setColour (juce::ComboBox::arrowColourId, comboFace);
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    if (rebuilt)
    {
        box.setColour (juce::ComboBox::buttonColourId, comboFace);
        box.setColour (juce::ComboBox::outlineColourId, comboFace);
    }
}

tarvo_zdy_set::~tarvo_zdy_set()
{
    for (auto* button : { refreshButton.get(), saveSelfButton.get(), switch1OnButton.get(), switch1OffButton.get(),
                          switch2OffButton.get(), switch2OnButton.get() })
        button->removeListener (this);
    effectCombo->removeListener (this);

    // The download ends by itself soon: its connection is shut down and each of its waits
    // for the message thread gives up. It is waited for, never killed.
    signalThreadShouldExit();
    listSource->cancel();
    waitForThreadToExit (-1);

    switch1OnButton.reset();
    switch1OffButton.reset();
    switch2OffButton.reset();
    switch2OnButton.reset();
    effectCombo.reset();
    saveSelfButton.reset();
    refreshButton.reset();
}

void tarvo_zdy_set::paint (juce::Graphics& g)
{
    background.drawAt (g);
}

//==============================================================================
void tarvo_zdy_set::comboBoxChanged (juce::ComboBox* box)
{
    const SharedStateLock lock;
    if (box != effectCombo.get() || hard_panel_instance == nullptr)
        return;
    const int index = box->getSelectedId() - 1;
    if (index < 0 || index >= mergedList.size())
        return;

    // A preset without reverb and echo goes to the device as its microphone part alone.
    // Every choice sends, even the same preset again.
    const auto& record = mergedList.record (index);
    if (is_echo_part_empty (record.echo) && is_reverb_part_empty (record.reverb))
    {
        lastAppliedRecord.mic = record.mic;
        device_link::sendPresetMic (lastAppliedRecord.mic.bytes);
    }
    else
    {
        lastAppliedRecord = record;
        device_link::sendPreset (lastAppliedRecord.data());
    }
}

void tarvo_zdy_set::buttonClicked (juce::Button* button)
{
    const SharedStateLock lock;

    if (hard_panel_instance != nullptr)
    {
        hard_panel_instance->editParameters ([this, button] (DeviceParameterBlock& block)
                                             {
            auto setPair = [] (juce::ToggleButton& on, juce::ToggleButton& off, bool isOn)
            {
                on.setToggleState (isOn, juce::dontSendNotification);
                off.setToggleState (! isOn, juce::dontSendNotification);
            };
            if (button == switch1OnButton.get() || button == switch1OffButton.get())
            {
                const bool on = button == switch1OnButton.get();
                block.customSwitch1 = on ? 1 : 0;
                setPair (*switch1OnButton, *switch1OffButton, on);
            }
            else if (button == switch2OnButton.get() || button == switch2OffButton.get())
            {
                const bool on = button == switch2OnButton.get();
                block.customSwitch2 = on ? 1 : 0;
                setPair (*switch2OnButton, *switch2OffButton, on);
            } });
    }

    if (button == refreshButton.get())
    {
        if (isDownloading)
        {
            showDownloadingNotice();
        }
        else
        {
            refreshButton->setEnabled (false);
            isDownloading = true;
            // A thread that cannot start must not leave the page believing it downloads.
            if (! startThread())
            {
                isDownloading = false;
                refreshButton->setEnabled (controlsEnabled());
            }
        }
    }
    else if (button == saveSelfButton.get())
    {
        if (hard_panel_instance != nullptr)
            device_link::setEnv (0, 0);   // the device stores its current effect settings
    }
}

void tarvo_zdy_set::showDownloadingNotice()
{
    const device_notices::ScopedOwnAlertWindows ownWindows;
    juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::InfoIcon, text ("提示", "Tip"),
                                       text ("正在下载音效,^_^ ", "Downloading sound effects,^_^ "));
}

//==============================================================================
void tarvo_zdy_set::refreshFromDevice()
{
    if (hard_panel_instance == nullptr)
        return;
    const auto& block = hard_panel_instance->parameterBlock;

    const bool on1 = block.customSwitch1 != 0;
    switch1OnButton->setToggleState (on1, juce::dontSendNotification);
    switch1OffButton->setToggleState (! on1, juce::dontSendNotification);

    // Pair 2 shows only the two values it knows.
    if (block.customSwitch2 == 0 || block.customSwitch2 == 1)
    {
        const bool on2 = block.customSwitch2 == 1;
        switch2OnButton->setToggleState (on2, juce::dontSendNotification);
        switch2OffButton->setToggleState (! on2, juce::dontSendNotification);
    }
}

void tarvo_zdy_set::setControlsEnabled (bool enabled)
{
    presetControlsEnabled = enabled;
    refreshButton->setEnabled (enabled);
    saveSelfButton->setEnabled (enabled);
    effectCombo->setEnabled (enabled);
}

//==============================================================================
void tarvo_zdy_set::mergeEffectLists()
{
    mergedList.clearNames();
    for (int i = 0; i < juce::jmin (onlineList.size(), onlineCapacity); ++i)
        mergedList.append (onlineList.name (i), onlineList.record (i));
    for (int i = 0; i < juce::jmin (extraList.size(), extraCapacity); ++i)
        mergedList.append (extraList.name (i), extraList.record (i));
    rebuildEffectCombo();
}

void tarvo_zdy_set::rebuildEffectCombo()
{
    if (mergedList.isEmpty())
        return;   // the old box stays, with its items

    removeChildComponent (effectCombo.get());
    effectCombo.reset();

    effectCombo = std::make_unique<juce::ComboBox> (juce::String());
    effectCombo->setLookAndFeel (&comboLook);
    effectCombo->setBounds (306, saveSelfButton->getY(), 230, refreshButton->getHeight());
    effectCombo->addListener (this);
    applyComboColours (*effectCombo, true);
    effectCombo->setEnabled (controlsEnabled());
    addAndMakeVisible (effectCombo.get());

    for (int i = 0; i < mergedList.size(); ++i)
        effectCombo->addItem (mergedList.name (i), i + 1);
    effectCombo->setSelectedId (1, juce::dontSendNotification);   // rebuilding never sends a preset
}

void tarvo_zdy_set::loadLocalEffectList()
{
    const auto file = local_effect_list_file (english_ui == 1);
    if (load_local_effect_list (file, onlineList, scratchList, online_suffix()) > 0)
    {
        const juce::MessageManagerLock messageLock;   // the constructor holds it already
        mergeEffectLists();
    }
}

void tarvo_zdy_set::saveLocalEffectList()
{
    save_local_effect_list (onlineList, local_effect_list_file (english_ui == 1));   // a failure is silent
}

//==============================================================================
void tarvo_zdy_set::run()
{
    auto root = listSource->fetchList (listPath());

    if (root == nullptr)
    {
        if (! threadShouldExit())
            showFailureNoticeAndWait();
    }
    else if (is_effect_list_root (root.get()))
    {
        // Read aside first: a list with no valid preset replaces nothing.
        if (read_online_effect_list (*root, scratchList, online_suffix()) > 0)
        {
            onlineList.swapWith (scratchList);
            saveLocalEffectList();
            const juce::MessageManagerLock messageLock (this);
            if (messageLock.lockWasGained())
                mergeEffectLists();
        }
    }
    root.reset();

    {
        const juce::MessageManagerLock messageLock (this);
        if (messageLock.lockWasGained())
            refreshButton->setEnabled (controlsEnabled());
    }
    isDownloading = false;
}

void tarvo_zdy_set::showFailureNoticeAndWait()
{
    // The box is the message thread's; this thread waits for it to be closed, or until it
    // is asked to end (the page is going away).
    auto closed = std::make_shared<juce::WaitableEvent> (true);
    juce::MessageManager::callAsync ([closed]
                                     {
        {
            const device_notices::ScopedOwnAlertWindows ownWindows;
            juce::AlertWindow::showMessageBox (juce::MessageBoxIconType::WarningIcon, text ("提示", "Tip"),
                                               text ("获取网络音效列表失败!", "Failed to retrieve online sound effects list!"));
        }
        closed->signal(); });
    while (! closed->wait (50))
        if (threadShouldExit())
            return;
}
