#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// A toggle button drawn by an image look, placed on a page at fixed bounds with the page as
// its listener, and shown: how every page makes its image toggles.
std::unique_ptr<juce::ToggleButton> add_image_toggle (juce::Component& page, juce::Button::Listener& listener,
                                                      juce::LookAndFeel& look, juce::Rectangle<int> bounds);
