#pragma once
// What the custom preset page's tests share: the page on the real main page and simulated
// device, the device's record of preset calls, and preset lists to serve or store.
#include "support/mainpage_test_support.h"
#include "pages/effect_list_file.h"
#include "pages/tarvo_zdy_set.h"

// A downloaded list (device parameter names) of `count` presets named "<prefix> <i>":
// complete ones, or microphone-only ones.
std::string preset_list_document (int count, const juce::String& prefix = "Preset", bool micOnly = false);

// Bytes as the simulated device shows them (lower-case hex).
juce::String hex_of (const void* bytes, int size);

// A record with every parameter of 1..count at the value `value` gives it.
EffectRecord record_with (int count, const std::function<int (const EffectParameter&)>& value);

class CustomPageTest : public MainPageTest
{
protected:
    tarvo_zdy_set& customPage() { return *page->customPage; }
    void showCustomPage() { click (*page->navCustom); }

    // The SendUIParaF10MIC / SendUIParaF10Setting / SetEnv calls the device received, oldest
    // first, as "devicesim sent" shows them ("SetEnv 0 0", "SendUIParaF10MIC <hex>").
    juce::StringArray deviceCalls();

    // Stores a local list file for a language, as the page would have saved it.
    void storeLocalList (bool english, const juce::StringArray& names, const std::vector<EffectRecord>& records);

    // Waits (running the message loop) until the page's download has ended.
    static bool waitForDownloadEnd (tarvo_zdy_set& page, int timeoutMs = 20000);
};
