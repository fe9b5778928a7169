#pragma once
#include <juce_audio_devices/juce_audio_devices.h>

// The shared sound device: one process-wide device manager on the device's own "DirectSound"
// endpoints, found by the model name. The recorder registers its player and recorder on it, the
// main page reopens it on every connection, the sound-effect pad only keeps a pointer.

// The manager (direct_sound_manager in process_globals.h), created and opened first if it
// does not exist yet. Made while start-up waits for the window's first picture
// (core/first_picture.h), it is not yet set up: its type (on Linux, the sound server's client
// library and its connection) and its first scan and opening wait for that picture, or for the
// first reopen_direct_sound_device, whichever comes first. Message thread only.
juce::AudioDeviceManager* get_direct_sound_manager();

// Closes its device if the manager exists and has one open.
void close_direct_sound_device();

// Opens the manager again by the current model name, if it exists (the result is not used).
void reopen_direct_sound_device();

// "*" + model + "*": the endpoints whose names contain the model name match, in any case.
juce::String direct_sound_device_pattern();

// A new manager's first steps, for a manager that already holds its "DirectSound" type:
// scan the types, make "DirectSound" current, open by the model name.
void prepare_direct_sound_manager (juce::AudioDeviceManager& manager);

// Opens with the shared device's parameters: two inputs, two outputs, no saved state, the
// model pattern as the preferred name, on freshly read endpoint lists. Returns JUCE's error
// text (callers drop it).
juce::String open_direct_sound_device (juce::AudioDeviceManager& manager);
