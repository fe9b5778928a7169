#include "pages/left_panel.h"
#include "app/my_message.h"

left_panel* left_panel_instance = nullptr;

left_panel::left_panel() = default;
left_panel::~left_panel() = default;

void left_panel::handleMessage (const juce::Message& message)
{
    juce::ignoreUnused (message);
}
