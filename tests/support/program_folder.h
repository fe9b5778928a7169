#pragma once
#include <juce_core/juce_core.h>

// A throw-away program folder (setting\, ui\ ...) that the code under test sees as its own.
class ScopedProgramFolder
{
public:
    ScopedProgramFolder();
    ~ScopedProgramFolder();

    juce::File folder() const { return root; }
    juce::File file (const juce::String& backslashPath) const;
    juce::File settingsFile() const { return file ("\\setting\\set.ini"); }

    void writeSettings (const juce::String& text) const;

private:
    juce::File root;
};

// Runs the message loop until the condition holds or the time runs out (by default a bound
// that leaves a loaded machine room; the waits end as soon as the condition holds).
bool run_until (std::function<bool()> condition, int timeoutMs = 30000);
