#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The recorder's working component (822 × 238) inside the record page, the recorder's own
// controls; the main page stops a recording in progress when the device goes away.
class recPanel : public juce::Component
{
public:
    recPanel();

    // Ends a recording in progress (there is none yet).
    void stopRecording();

    // 1 from a recording start until it stops.
    int recordingFlag = 0;
};

// Ends the recording of activeRecorderPanel if one is in progress; otherwise nothing.
void stopRecordingIfActive();
