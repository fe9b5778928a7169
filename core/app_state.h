#pragma once
#include <juce_core/juce_core.h>

// Helpers over the process-wide state (process_globals.h) that nearly every page uses, and
// the settings file.

juce::String get_device_name();
void set_device_name (const juce::String& name);

// "kten\" or "ktcn\", by the language flag.
juce::String language_folder();
// The same for a language not yet set as the flag.
juce::String language_folder_for (bool english);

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
