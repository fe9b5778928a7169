#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <atomic>
#include <memory>
#include "pages/effect_record.h"
#include "pages/preset_download.h"
#include "skin/combox_look_blue.h"
#include "skin/hard_set_look.h"
#include "skin/held_picture.h"
#include "skin/mode_btn_lookfeel.h"

// The custom preset page: a list of presets (choosing one sends it to the device), a button
// that downloads the maker's list on the "download thread", a button that has the device
// store its settings, and two on/off pairs over bytes 20 and 10 of the parameter block.
// At construction it offers the list last downloaded (the local list file).
class tarvo_zdy_set : public juce::Component,
                      public juce::ComboBox::Listener,
                      public juce::Button::Listener,
                      public juce::Thread
{
public:
    // The list is downloaded through `source` (the maker's servers unless a test says otherwise).
    explicit tarvo_zdy_set (std::unique_ptr<PresetListSource> source = std::make_unique<HttpsPresetListSource>());
    // Ends a running download (its connection is shut down) and waits for the thread.
    ~tarvo_zdy_set() override;

    void paint (juce::Graphics&) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    void run() override;

    // Sets the two on/off pairs from the device page's block, without sending anything.
    void refreshFromDevice();
    // Enables the preset controls (refresh, save, the list); the main page turns them off for
    // wireless models. Remembered, so a list rebuilt later and the end of a download keep it.
    void setControlsEnabled (bool enabled);

    // mergedList = onlineList then extraList; the combo box is rebuilt from it.
    void mergeEffectLists();
    // A new combo box listing mergedList (nothing happens while the list is empty).
    void rebuildEffectCombo();
    void loadLocalEffectList();
    void saveLocalEffectList();

    static constexpr int onlineCapacity = 2048, extraCapacity = 1024, mergedCapacity = 3082;   // room for both

    // Looks first: the controls that use them go before them.
    hard_set_look refreshLook, saveSelfLook;
    combox_look_blue comboLook;
    mode_btn_lookfeel switchOffLook, switchOnLook;

    std::unique_ptr<juce::ToggleButton> refreshButton, saveSelfButton;
    std::unique_ptr<juce::ComboBox> effectCombo;
    std::unique_ptr<juce::ToggleButton> switch1OnButton, switch1OffButton, switch2OffButton, switch2OnButton;

    EffectRecord lastAppliedRecord = EffectRecord::zeroed();   // what choosing a preset sent last
    EffectList mergedList { mergedCapacity };
    EffectList onlineList { onlineCapacity };    // downloaded presets or their local copy
    EffectList extraList { extraCapacity };      // a second source; nothing fills it
    std::atomic<bool> isDownloading { false };   // from the click that starts a download to its end

private:
    skin::HeldPicture background { "PANEL\\zdy.jpg" };
    void createControls();
    void applyComboColours (juce::ComboBox& box, bool rebuilt);
    bool controlsEnabled() const noexcept { return presetControlsEnabled.load(); }
    void showDownloadingNotice();
    void showFailureNoticeAndWait();

    EffectList scratchList { onlineCapacity };   // a download is read here first
    std::unique_ptr<PresetListSource> listSource;
    std::atomic<bool> presetControlsEnabled { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (tarvo_zdy_set)
};
