#include "recorder/recPanel.h"

recPanel* activeRecorderPanel = nullptr;

recPanel::recPanel()
{
    setSize (822, 238);
}

void recPanel::stopRecording()
{
    recordingFlag = 0;
}

void stopRecordingIfActive()
{
    if (activeRecorderPanel != nullptr && activeRecorderPanel->recordingFlag == 1)
        activeRecorderPanel->stopRecording();
}
