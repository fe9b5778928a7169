#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// The controls the settings pages build alike, each added visible to its page.

// An image toggle without text, drawn by `look`, heard by `listener`.
std::unique_ptr<juce::ToggleButton> add_image_toggle (juce::Component& page, juce::Button::Listener& listener,
                                                      juce::LookAndFeel& look, juce::Rectangle<int> bounds);

// A horizontal slider "new slider" of whole steps 0..maximum without a text box.
std::unique_ptr<juce::Slider> add_step_slider (juce::Component& page, juce::Slider::Listener& listener,
                                               juce::LookAndFeel& look, int maximum, juce::Rectangle<int> bounds);

// A white, left-aligned label of plain text at a font height, reading `text`.
std::unique_ptr<juce::Label> add_value_label (juce::Component& page, float fontHeight, const juce::String& text,
                                              juce::Rectangle<int> bounds);
