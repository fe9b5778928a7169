#include "pages/page_controls.h"

std::unique_ptr<juce::ToggleButton> add_image_toggle (juce::Component& page, juce::Button::Listener& listener,
                                                      juce::LookAndFeel& look, juce::Rectangle<int> bounds)
{
    auto button = std::make_unique<juce::ToggleButton>();
    button->setLookAndFeel (&look);
    button->setBounds (bounds);
    button->addListener (&listener);
    page.addAndMakeVisible (button.get());
    return button;
}

std::unique_ptr<juce::Slider> add_step_slider (juce::Component& page, juce::Slider::Listener& listener,
                                               juce::LookAndFeel& look, int maximum, juce::Rectangle<int> bounds)
{
    auto slider = std::make_unique<juce::Slider> ("new slider");
    slider->setRange (0.0, (double) maximum, 1.0);
    slider->setSliderStyle (juce::Slider::LinearHorizontal);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 80, 20);
    slider->addListener (&listener);
    slider->setLookAndFeel (&look);
    slider->setBounds (bounds);
    page.addAndMakeVisible (slider.get());
    return slider;
}

std::unique_ptr<juce::Label> add_value_label (juce::Component& page, float fontHeight, const juce::String& text,
                                              juce::Rectangle<int> bounds)
{
    auto label = std::make_unique<juce::Label> (juce::String(), juce::String());
    label->setText (text, juce::dontSendNotification);
    label->setColour (juce::Label::textColourId, juce::Colours::white);
    label->setJustificationType (juce::Justification::left);
    label->setFont (juce::Font (fontHeight, juce::Font::plain));
    label->setBounds (bounds);
    page.addAndMakeVisible (label.get());
    return label;
}
