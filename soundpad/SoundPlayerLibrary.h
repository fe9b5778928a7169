#pragma once
#include "platform/dynamic_library.h"

// The binding of the sound player library ("libmp3.dll" in the program folder): loaded once
// at start-up by the pad, its functions looked up by name. Four of them are kept in the
// process-wide slots playerLoad, playerPlay, playerStop and playerSetVolume
// (core/process_globals.h); a missing library or function leaves its slot empty, and every
// call through an empty slot is skipped.
class SoundPlayerLibrary
{
public:
    SoundPlayerLibrary() = default;
    ~SoundPlayerLibrary() = default;   // the pad unloads explicitly

    // Loads the library at this path (a Windows-style name; the platform layer gives it its
    // native file name) and binds its functions. False when the library does not load; true
    // otherwise, also when functions are missing.
    bool load (const juce::String& path);

    // Frees the library if loaded and empties the slots; a second call does nothing.
    void unload();

    bool isLoaded() const noexcept { return module.isOpen(); }

    // The names looked up, in order; the first, third, fifth and seventh are kept.
    static const char* const exportNames[11];

private:
    platform::DynamicLibrary module;
    JUCE_DECLARE_NON_COPYABLE (SoundPlayerLibrary)
};

// Closes an MCI device id and zeroes it; an id of 0 sends nothing.
void closeMciDevice (int& id);
