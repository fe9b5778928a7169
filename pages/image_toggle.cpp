#include "pages/image_toggle.h"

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
