#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include "pages/settings_page_rules.h"
#include "skin/held_picture.h"
#include "skin/Linear_slider_look.h"
#include "skin/mode_btn_lookfeel.h"

// The EQ page: one of the main page's six pages (page code 3). Eleven preset toggles pick
// eqPreset (byte 21); two sliders set eqLevel1 and eqLevel2 (bytes 1 and 2), each with its
// percentage beside it. Every edit goes to the device by the edit-compare-send rule; a
// refresh from the device sets the controls silently, so it never sends. The captions are
// part of the background picture and of the button pictures.
class tarvo_eq3_set : public juce::Component,
                      public juce::Slider::Listener,
                      public juce::Button::Listener
{
public:
    tarvo_eq3_set();
    ~tarvo_eq3_set() override;

    void paint (juce::Graphics&) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    // Sets the page from the device page's block, without sending anything.
    void refreshFromDevice();

    // Lights the preset that eqPreset names (none for a value outside 0..10), darkens the rest.
    void showPreset (const DeviceParameterBlock& block);

    //==============================================================================
    std::unique_ptr<juce::ToggleButton> presetButtons[eq_page::presetCount];
    mode_btn_lookfeel presetLooks[eq_page::presetCount];
    std::unique_ptr<juce::Slider> levelSlider1, levelSlider2;
    std::unique_ptr<juce::Label> levelLabel1, levelLabel2;
    Linear_slider_look_v5 sliderLook;

private:
    skin::HeldPicture background { "PANEL\\eq.jpg" };
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (tarvo_eq3_set)
};
