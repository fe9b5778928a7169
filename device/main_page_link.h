#pragma once
#include <juce_core/juce_core.h>

class driver_settings_view;

// The main page as the device side sees it: what the device page calls while it handles a
// device event, where it posts its messages for the main page, and the main page's view of
// the kernel control interface. left_panel implements it and hands itself to the device
// page it owns, so nothing in device/ needs to know the main page's class.
class MainPageLink
{
public:
    virtual ~MainPageLink() = default;

    // Called on the GUI thread while the device page handles event 1, event 7 (with no link
    // yet) and event 2 (or event 3 completing a connection).
    virtual void deviceDisconnected() = 0;
    virtual void deviceConnecting() = 0;
    virtual void deviceConnected() = 0;

    // Posts one of the device page's messages (my_message_commands::hardHaveNewPara,
    // hardHaveNewConnect, hardHaveBatteryPara) to the main page, which handles it later on
    // its own turn of the message loop; dropped if the main page is gone by then.
    virtual void postToMainPage (const juce::String& command, const juce::String& argument) = 0;

    // The view of the kernel control interface's driver status, or null (nothing creates one).
    virtual driver_settings_view* driverSettingsView() const = 0;
};
