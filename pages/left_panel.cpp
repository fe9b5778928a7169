#include "pages/left_panel.h"
#include "app/my_message.h"
#include "device/hard_panel.h"

left_panel* left_panel_instance = nullptr;

left_panel::left_panel()
{
    hardPanel = std::make_unique<hard_panel>();
    hardPanel->setBounds (pageX, pageY, pageWidth, pageHeight);
    addAndMakeVisible (hardPanel.get());
}

left_panel::~left_panel()
{
    // The device is left in software mode by this send and back in hardware mode by the
    // device page's own send, in this order.
    if (hardPanel != nullptr)
        hardPanel->sendExitBlock (0);
    hardPanel.reset();
}

void left_panel::handleMessage (const juce::Message& message)
{
    auto* m = dynamic_cast<const my_message*> (&message);
    if (m == nullptr)
        return;

    if (m->command == my_message_commands::hardHaveNewPara)
    {
        refreshFromDevice (false);
    }
    else if (m->command == my_message_commands::hardHaveNewConnect)
    {
        refreshFromDevice (true);
        refreshPairedUnitState();
    }
    else if (m->command == my_message_commands::hardHaveBatteryPara)
    {
        showBatteryLevel (m->getArgument());
    }
}
