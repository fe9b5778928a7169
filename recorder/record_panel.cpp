#include "recorder/record_panel.h"
#include "recorder/recPanel.h"
#include "core/process_globals.h"

record_panel::record_panel() = default;

record_panel::~record_panel()
{
    if (activeRecorderPanel == content.get())
        activeRecorderPanel = nullptr;
}

void record_panel::setRecorder (std::unique_ptr<recPanel> recorder)
{
    content = std::move (recorder);
    if (content != nullptr)
        addAndMakeVisible (content.get());
}
