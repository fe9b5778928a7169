#pragma once
#include <juce_core/juce_core.h>

// What an effect saved into a category may be called. The name becomes a file name in the
// category's folder (<category>/<name>.filtergraph), so it must stay one file name on both
// systems: no path separators or other characters a file name cannot hold (< > : " / \ | ? *),
// no control characters, not "." or "..", not a name Windows keeps for a device (CON, PRN,
// AUX, NUL, COM1-9, LPT1-9, with or without an extension), and not blank. Leading and
// trailing spaces are kept as typed.
namespace effect_save
{
    bool isValidName (const juce::String& name);

    // The dialog's result: "<category>/<name>.filtergraph".
    juce::String relativePath (const juce::String& category, const juce::String& name);
}
