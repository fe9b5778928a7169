#pragma once
#include <juce_core/juce_core.h>
#include <cstdint>

// The main page's rules that need no window: how block values map to what the page
// shows, and which page a stored page code opens.

// 1 for "KT4" and "KT4X", 2 for "ZR7" and "ZR5", 0 for any other model (exact case).
int device_model_class (const juce::String& modelName);

// The model class of the connected device (by get_device_name).
int get_device_model_class();

// A level 0..8 as its label shows it: "%d%%" of v * 100 / 8, truncated ("62%" for 5).
juce::String level_percent_text (int level);

// Page codes: 1 record, 2 light, 3 EQ, 4 custom presets, 5 device information; any code
// with bit 0x80 the device page; 0 and 6..127 no page at all.
namespace page_codes
{
    constexpr int record = 1, light = 2, eq = 3, custom = 4, about = 5, devicePageBit = 0x80;
}

// The page code to start with, from [sset] "mode": 128 and 0..5 stay, anything else is 128.
int start_page_code (int storedMode);

// The noise reduction button a block shows (0 noiseButton1, 1 noiseButton2, 2 aiNoiseButton1,
// 3 aiNoiseButton2), or -1 when both bytes are 0 (noise reduction off).
int noise_button_for (std::uint8_t noiseReduction, std::uint8_t aiNoiseReduction);

// The duck button a duck level shows (0..2), or -1 when ducking is off.
int duck_button_for (std::uint8_t duckLevel);

// The wireless state pictures. `keep` leaves the picture shown as it is.
enum class HeadPicture { close, work, pair, keep };
enum class MainPicture { connected, unconnect, pair, keep };

// The head shows its state (0 closed, 1 working, 2 pairing, others keep) only while its
// switch is exactly 1; otherwise it shows closed.
HeadPicture head_picture (std::uint8_t headSwitch, std::uint8_t headState);

// A parameter refresh: 1 connected, 2 pairing, anything else keeps the picture.
MainPicture main_picture_on_refresh (std::uint8_t mainState);
// A battery message: 1 connected, 2 pairing, anything else not linked.
MainPicture main_picture_on_battery (std::uint8_t mainState);

// The battery look (1..6) for a battery message's argument, or 0 to keep the look.
int battery_look_for (const juce::String& argument);
