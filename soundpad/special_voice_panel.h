#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The sound-effect panel at the right of the main page (382 × 574), seen while the window is
// wide: the home of the sound-effect pad.
class special_voice_panel : public juce::Component
{
public:
    special_voice_panel();
};
