#include "pages/tarvo_eq3_set.h"
#include "core/app_state.h"
#include "pages/device_block_access.h"
#include "pages/page_controls.h"
#include "skin/skin_image.h"

namespace
{
    // Presets: four to a row from (50, 70), 2 pixels apart, rows 43 pixels apart.
    constexpr int presetWidth = 82, presetHeight = 26, presetsPerRow = 4;

    juce::Rectangle<int> presetBounds (int index)
    {
        return { 50 + (index % presetsPerRow) * (presetWidth + 2), 70 + (index / presetsPerRow) * 43, presetWidth, presetHeight };
    }

    // Each label 20 pixels right of its slider and 15 pixels below its top.
    juce::Rectangle<int> labelBounds (juce::Rectangle<int> slider)
    {
        return { slider.getRight() + 20, slider.getY() + 15, 60, 20 };
    }
}

tarvo_eq3_set::tarvo_eq3_set()
{
    for (int i = 0; i < eq_page::presetCount; ++i)
        set_folder_images (presetLooks[i], eq_page::presetFolders[i]);
    for (int i = 0; i < eq_page::presetCount; ++i)
        presetButtons[i] = add_image_toggle (*this, *this, presetLooks[i], presetBounds (i));

    const juce::Rectangle<int> slider1 (528, 63, 200, 50), slider2 = slider1.translated (0, 76);
    levelSlider1 = add_step_slider (*this, *this, sliderLook, eq_page::maxLevel, slider1);
    levelSlider2 = add_step_slider (*this, *this, sliderLook, eq_page::maxLevel, slider2);
    // Until the first refresh the labels read "0", without a percent sign.
    levelLabel1 = add_value_label (*this, 18.0f, "0", labelBounds (slider1));
    levelLabel2 = add_value_label (*this, 18.0f, "0", labelBounds (slider2));
}

tarvo_eq3_set::~tarvo_eq3_set()
{
    for (auto& button : presetButtons)
        button->removeListener (this);
    levelSlider1->removeListener (this);
    levelSlider2->removeListener (this);

    // Controls go before the looks they are drawn with.
    levelLabel1.reset();
    levelLabel2.reset();
    levelSlider1.reset();
    levelSlider2.reset();
    for (auto& button : presetButtons)
        button.reset();
}

void tarvo_eq3_set::paint (juce::Graphics& g)
{
    background.drawAt (g);
}

//==============================================================================
void tarvo_eq3_set::buttonClicked (juce::Button* button)
{
    // The whole handler runs under the lock, the lit preset's update included.
    const SharedStateLock lock;
    DeviceParameterBlock edited {};
    const bool sent = edit_device_block ([this, button, &edited] (DeviceParameterBlock& copy)
    {
        for (int i = 0; i < eq_page::presetCount; ++i)
        {
            if (button != presetButtons[i].get())
                continue;
            copy.eqPreset = (std::uint8_t) i;
            // The click has flipped the toggle; a click on the lit preset leaves it lit.
            presetButtons[i]->setToggleState (true, juce::dontSendNotification);
        }
        edited = copy;
    });
    if (sent)
        showPreset (edited);
}

void tarvo_eq3_set::sliderValueChanged (juce::Slider* slider)
{
    edit_device_block ([this, slider] (DeviceParameterBlock& copy)
    {
        // The label follows the slider whether or not the byte changes.
        if (slider == levelSlider1.get())
        {
            copy.eqLevel1 = (std::uint8_t) (int) slider->getValue();
            levelLabel1->setText (eq_level_percent_text (copy.eqLevel1), juce::dontSendNotification);
        }
        else if (slider == levelSlider2.get())
        {
            copy.eqLevel2 = (std::uint8_t) (int) slider->getValue();
            levelLabel2->setText (eq_level_percent_text (copy.eqLevel2), juce::dontSendNotification);
        }
    });
}

void tarvo_eq3_set::refreshFromDevice()
{
    DeviceParameterBlock block;
    if (! copy_device_block (block))
        return;

    levelSlider2->setValue (block.eqLevel2, juce::dontSendNotification);
    levelSlider1->setValue (block.eqLevel1, juce::dontSendNotification);
    levelLabel1->setText (eq_level_percent_text (block.eqLevel1), juce::dontSendNotification);
    levelLabel2->setText (eq_level_percent_text (block.eqLevel2), juce::dontSendNotification);
    showPreset (block);
}

void tarvo_eq3_set::showPreset (const DeviceParameterBlock& block)
{
    for (auto& button : presetButtons)
        button->setToggleState (false, juce::dontSendNotification);
    if (const int lit = eq_preset_lit (block.eqPreset); lit >= 0)
        presetButtons[lit]->setToggleState (true, juce::dontSendNotification);
}
