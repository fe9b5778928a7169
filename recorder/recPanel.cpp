#include "recorder/recPanel.h"
#include "core/process_globals.h"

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
