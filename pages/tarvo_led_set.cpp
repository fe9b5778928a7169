#include "pages/tarvo_led_set.h"
#include "core/app_state.h"
#include "pages/device_block_access.h"
#include "pages/page_controls.h"
#include "skin/skin_image.h"

using namespace light_page;

tarvo_led_set::tarvo_led_set()
{
    std::unique_ptr<juce::ToggleButton>* modeMembers[modeCount] = { &offButton, &onButton, &cycleButton, &breathButton };
    std::unique_ptr<juce::ToggleButton>* colourMembers[colourCount] = { &whiteButton, &skyBlueButton, &greenButton, &blueButton,
                                                                        &yellowButton, &purpleButton, &redButton, &orangeButton };
    for (int i = 0; i < modeCount; ++i)
        set_folder_images (buttonLooks[i], light_page::modeButtons[i].folder);
    for (int i = 0; i < colourCount; ++i)
        set_folder_images (buttonLooks[modeCount + i], light_page::colourButtons[i].folder);

    // Modes, 74 × 74 at y 30, built left to right: off, on, Breath, Cycle, 113 pixels apart.
    const Mode screenOrder[modeCount] = { off, on, breath, cycle };
    for (int column = 0; column < modeCount; ++column)
        for (int i = 0; i < modeCount; ++i)
            if (light_page::modeButtons[i].value == screenOrder[column])
                *modeMembers[i] = add_image_toggle (*this, *this, buttonLooks[i], { 184 + 113 * column, 30, 74, 74 });

    // Colours, 60 × 60 at y 122, from x 66, 90 pixels apart.
    for (int i = 0; i < colourCount; ++i)
        *colourMembers[i] = add_image_toggle (*this, *this, buttonLooks[modeCount + i], { 66 + 90 * i, 122, 60, 60 });

    for (int i = 0; i < modeCount; ++i)
        modeButtons[i] = modeMembers[i]->get();
    for (int i = 0; i < colourCount; ++i)
        colourButtons[i] = colourMembers[i]->get();

    // The slider's top 16 pixels below the colours; the label 20 pixels right of it, 4 above its top.
    const juce::Rectangle<int> slider (190, 198, 444, 12);
    brightnessSlider = add_step_slider (*this, *this, sliderLook, maxBrightness, slider);
    brightnessLabel = add_value_label (*this, 18.0f, "0", { slider.getRight() + 20, slider.getY() - 4, 60, 20 });

    refreshFromDevice();
}

tarvo_led_set::~tarvo_led_set()
{
    for (auto* button : modeButtons)
        button->removeListener (this);
    for (auto* button : colourButtons)
        button->removeListener (this);
    brightnessSlider->removeListener (this);

    // Controls go before the looks they are drawn with.
    brightnessLabel.reset();
    brightnessSlider.reset();
    for (auto* member : { &offButton, &onButton, &cycleButton, &breathButton, &whiteButton, &skyBlueButton, &greenButton,
                          &blueButton, &yellowButton, &purpleButton, &redButton, &orangeButton })
        member->reset();
}

void tarvo_led_set::paint (juce::Graphics& g)
{
    background.drawAt (g);
}

//==============================================================================
void tarvo_led_set::showLightState (const DeviceParameterBlock& block)
{
    const auto view = view_of (block);

    for (auto* button : colourButtons)
        button->setToggleState (false, juce::dontSendNotification);
    for (auto* button : modeButtons)
        button->setToggleState (false, juce::dontSendNotification);

    if (view.litMode >= 0)
        modeButtons[view.litMode]->setToggleState (true, juce::dontSendNotification);
    if (view.slider != SliderState::unchanged)
        brightnessSlider->setEnabled (view.slider == SliderState::enabled);

    for (int i = 0; i < colourCount; ++i)
    {
        colourButtons[i]->setEnabled (view.coloursEnabled);
        // A lit colour of a disabled button shows its disabled picture.
        colourButtons[i]->setToggleState (view.colourLit[(size_t) i], juce::dontSendNotification);
    }
}

void tarvo_led_set::refreshFromDevice()
{
    DeviceParameterBlock block;
    if (! copy_device_block (block))
        return;

    showLightState (block);
    brightnessSlider->setValue (block.ledBrightness, juce::dontSendNotification);
    brightnessLabel->setText (brightness_percent_text (block.ledBrightness), juce::dontSendNotification);
}

//==============================================================================
void tarvo_led_set::buttonClicked (juce::Button* button)
{
    edit_device_block ([this, button] (DeviceParameterBlock& copy)
    {
        for (int i = 0; i < modeCount; ++i)
            if (button == modeButtons[i])
                applyModeClick (i, copy);
        for (int i = 0; i < colourCount; ++i)
            if (button == colourButtons[i])
                applyColourClick (i, copy);
    });
}

void tarvo_led_set::applyModeClick (int modeIndex, DeviceParameterBlock& copy)
{
    // Shown at once: the mode decides which controls work, whether or not it changed.
    copy.ledMode = light_page::modeButtons[modeIndex].value;
    showLightState (copy);
}

void tarvo_led_set::applyColourClick (int colourIndex, DeviceParameterBlock& copy)
{
    const auto click = apply_colour_click (copy, colourIndex);
    colourButtons[colourIndex]->setToggleState (click.clickedLit, juce::dontSendNotification);
    if (click.othersOff)
        for (int i = 0; i < colourCount; ++i)
            if (i != colourIndex)
                colourButtons[i]->setToggleState (false, juce::dontSendNotification);
}

void tarvo_led_set::sliderValueChanged (juce::Slider* slider)
{
    edit_device_block ([this, slider] (DeviceParameterBlock& copy)
    {
        if (slider != brightnessSlider.get())
            return;
        // The label follows the slider whether or not the byte changes.
        copy.ledBrightness = (std::uint8_t) (int) slider->getValue();
        brightnessLabel->setText (brightness_percent_text (copy.ledBrightness), juce::dontSendNotification);
    });
}
