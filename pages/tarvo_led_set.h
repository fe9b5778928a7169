#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include "pages/settings_page_rules.h"
#include "skin/held_picture.h"
#include "skin/Linear_slider_look.h"
#include "skin/mode_btn_lookfeel.h"

// The RGB light page: one of the main page's six pages (page code 2). Four mode toggles
// (off, on, Breath, Cycle) set ledMode (byte 16); eight colour toggles choose the single
// colour ledColour (byte 17) or, in Breath mode, the set of colours ledColourMask (byte 18,
// never emptied here); the slider sets ledBrightness (byte 19) with its percentage beside
// it. Which controls work follows the mode. Every edit goes to the device by the
// edit-compare-send rule; a refresh from the device never sends.
class tarvo_led_set : public juce::Component,
                      public juce::Slider::Listener,
                      public juce::Button::Listener
{
public:
    tarvo_led_set();
    ~tarvo_led_set() override;

    void paint (juce::Graphics&) override;
    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    // Sets the page from the device page's block, without sending anything.
    void refreshFromDevice();

    // The lit and enabled state of every toggle and the slider's enabled state, from bytes
    // 16, 17 and 18 of a block.
    void showLightState (const DeviceParameterBlock& block);

    //==============================================================================
    // In the order of light_page::modeButtons (off, on, Cycle, Breath), then of
    // light_page::colourButtons (White ... Orange).
    std::unique_ptr<juce::ToggleButton> offButton, onButton, cycleButton, breathButton;
    std::unique_ptr<juce::ToggleButton> whiteButton, skyBlueButton, greenButton, blueButton,
        yellowButton, purpleButton, redButton, orangeButton;
    mode_btn_lookfeel buttonLooks[light_page::modeCount + light_page::colourCount];
    std::unique_ptr<juce::Slider> brightnessSlider;
    std::unique_ptr<juce::Label> brightnessLabel;
    Linear_slider_look_v4 sliderLook;

    juce::ToggleButton* modeButtons[light_page::modeCount] {};
    juce::ToggleButton* colourButtons[light_page::colourCount] {};

private:
    skin::HeldPicture background { "PANEL\\led.jpg" };
    void applyModeClick (int modeIndex, DeviceParameterBlock& copy);
    void applyColourClick (int colourIndex, DeviceParameterBlock& copy);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (tarvo_led_set)
};
