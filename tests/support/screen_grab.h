#pragma once
// Whole-program tests (Linux): what the X server shows of the real deskpanel's main window.
#include <juce_graphics/juce_graphics.h>
#include <functional>

// The main window's own title bar, 34 pixels high, lies above the main page.
constexpr int main_window_title_bar = 34;

// Where the whole-program tests keep their screenshots (<build>/tests/screenshots).
juce::File screenshots_folder();

// The window as the X server shows it (its title bar included), also written to `target`.
juce::Image grab_window (const juce::String& windowId, const juce::File& target);

// Grabs the window into `target` until the condition holds (each change a test makes shows
// within moments, later on a loaded machine); false when it never did within 30 seconds.
bool grab_until (const juce::String& windowId, const juce::File& target, std::function<bool (const juce::Image&)> condition);

// How many pixels of an area, in main page coordinates, match.
int count_page_pixels (const juce::Image& shot, juce::Rectangle<int> pageArea, std::function<bool (juce::Colour)> matches);

// The panel's accent (cyan) and the "connected" green of the generated skin.
bool is_accent (juce::Colour);
bool is_connected_green (juce::Colour);
