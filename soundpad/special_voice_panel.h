#pragma once
#include "skin/Linear_slider_look.h"
#include "skin/mode_btn_lookfeel.h"
#include <juce_gui_basics/juce_gui_basics.h>

class enum_panel;

// The sound-effect panel at the right of the main page (382 x 574), seen while the window is
// wide: the pad of sound buttons in a scrolling viewport, the effect volume with its
// percentage, the hot-key on and off toggles and the import button. The volume and the
// hot-key switch are kept in [sset] "texiaoVol" and "texiaofast".
class special_voice_panel : public juce::Component,
                            public juce::Button::Listener,
                            public juce::Slider::Listener
{
public:
    special_voice_panel();
    ~special_voice_panel() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override;

    enum_panel* pad = nullptr;   // owned by the viewport
    int mciDeviceId = 0;
    std::unique_ptr<juce::Slider> volumeSlider;
    std::unique_ptr<juce::Label> volumeLabel;
    Linear_slider_look_v1 sliderLook;
    std::unique_ptr<juce::ToggleButton> importButton, hotKeysOnToggle, hotKeysOffToggle;
    mode_btn_lookfeel offLook, onLook, importLook;
    std::unique_ptr<juce::Viewport> viewport;

private:
    void importSounds();
};

// Writes one key of [sset] in the settings file.
void writeSoundSetting (const juce::String& key, const juce::String& value);
