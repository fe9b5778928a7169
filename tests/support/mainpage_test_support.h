#pragma once
// The real main page on the real simulated device, with the build's skin.
#include "support/device_test_support.h"
#include "core/my_message.h"
#include "device/hard_panel.h"
#include "pages/left_panel.h"
#include "pages/tarvo_about_set.h"
#include "pages/tarvo_eq3_set.h"
#include "pages/tarvo_led_set.h"
#include "pages/tarvo_zdy_set.h"
#include "recorder/recPanel.h"
#include "recorder/record_panel.h"
#include "soundpad/special_voice_panel.h"

// A user click; returns once it has been handled.
void user_click (juce::Button& button);
// A user drag of a slider that ends on `value`.
void user_drag (juce::Slider& slider, int value);

// The main page in a window, bound to the simulated device library, drawing the skin the
// build generated.
class MainPageTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings to start with (the fixture adds no language notice).
    virtual juce::String startSettings() { return "[pset]\r\nlanguage=0\r\n"; }

    void buildPage();
    void destroyPage();
    void settle() { settle_device_events (*sim); }

    // Connects a device of that model with the block given (the factory block if empty).
    void connect (const char* model = "ZR7", std::vector<juce::uint8> block = {});
    void remove() { sim->remove(); settle(); }

    void click (juce::Button& button)          { user_click (button); }
    void drag (juce::Slider& slider, int value) { user_drag (slider, value); }

    // The block the device holds now, and how many blocks it was sent.
    std::vector<juce::uint8> deviceBlock() { return sim->deviceBlock(); }
    int sends() { return sim->sendCount(); }

    // The name of the picture an image view shows ("noconnect", "kt4", "head_work" ...).
    juce::String shown (juce::ImageButton& view) const;
    // The battery look (1..6) the indicator has, 0 for another.
    int batteryLook() const;

    hard_panel& device() { return *page->devicePage(); }

    ScopedProgramFolder folder;
    std::unique_ptr<SimulatedDeviceLibrary> sim;
    std::unique_ptr<juce::DocumentWindow> window;
    std::unique_ptr<left_panel> page;
};

// The skin the build drew, in the program folder, so each view holds a real picture.
void use_built_skin (const ScopedProgramFolder& folder);

// The factory block of the simulated device, with some bytes changed.
std::vector<juce::uint8> device_block_with (std::initializer_list<std::pair<int, int>> changes);
