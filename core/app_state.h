#pragma once
#include <juce_core/juce_core.h>
#include "platform/reentrant_lock.h"

namespace juce { class AudioDeviceManager; }

// Process-wide values and helpers that nearly every page uses.

extern int english_ui;                         // 1: English texts and the "kten\" folders
extern juce::String device_model_name;         // model of the connected device, "KT" without one
extern platform::ReentrantLock* device_param_lock;   // guards every edit of the parameter block
extern juce::String size_folder;               // "small\" or "normal\" (nothing reads it)
extern int wide_window;                        // 1 while the main window is 1390 pixels wide
extern juce::AudioDeviceManager* recorder_device_manager;   // the recorder's sound device; closed on device removal

juce::String get_device_name();
void set_device_name (const juce::String& name);

// "kten\" or "ktcn\", by the language flag.
juce::String language_folder();

// True when a user language (as JUCE reports it) selects the English texts.
bool is_english_language (const juce::String& userLanguage);

void lock_shared_state();
void unlock_shared_state();

// Scoped form of lock_shared_state / unlock_shared_state.
struct SharedStateLock
{
    SharedStateLock()  { lock_shared_state(); }
    ~SharedStateLock() { unlock_shared_state(); }
    JUCE_DECLARE_NON_COPYABLE (SharedStateLock)
};

// setting\set.ini under the program folder, formed anew for each access.
juce::File settings_file();
int read_settings_int (const juce::String& section, const juce::String& key, int defaultValue);
juce::String read_settings_text (const juce::String& section, const juce::String& key);
bool write_settings_text (const juce::String& section, const juce::String& key, const juce::String& value);
bool write_settings_int (const juce::String& section, const juce::String& key, int value);

int read_pset_int (const juce::String& key, int defaultValue);
void write_language_off();

void run_command (const juce::String& commandLine);
