#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The sound-effect panel at the right of the main page, seen while the window is wide.
// Still empty: it takes its place on the main page.
class special_voice_panel : public juce::Component
{
public:
    special_voice_panel();
};
