#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class hard_panel;
class driver_settings_view;

// The main page: what the user sees of the panel. It owns the device page, whose
// construction binds the device control library.
class left_panel : public juce::Component,
                   public juce::MessageListener
{
public:
    left_panel();
    ~left_panel() override;

    // Messages from the device page: "hard_have_new_para", "hard_have_new_connect",
    // "hard_have_battery_para" (argument: battery image number "1".."6").
    void handleMessage (const juce::Message& message) override;

    // Called by the device page on device events 1, 7 and 2 (or 3 completing a connection).
    virtual void deviceDisconnected() {}
    virtual void deviceConnecting() {}
    virtual void deviceConnected() {}

    // Page refreshes the messages lead to (they set controls without sending anything).
    virtual void refreshFromDevice (bool fromConnect) { juce::ignoreUnused (fromConnect); }
    virtual void refreshPairedUnitState() {}
    virtual void showBatteryLevel (const juce::String& batteryImageNumber) { juce::ignoreUnused (batteryImageNumber); }

    hard_panel* devicePage() const noexcept { return hardPanel.get(); }

    // The kernel control interface's view; nothing creates one, so it stays null.
    driver_settings_view* driverSettingsView = nullptr;

    static constexpr int pageX = 186, pageY = 328, pageWidth = 822, pageHeight = 238;

private:
    std::unique_ptr<hard_panel> hardPanel;
};

extern left_panel* left_panel_instance;
