#include "core/app_state.h"
#include "core/process_globals.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/reentrant_lock.h"
#include "platform/system.h"

juce::String get_device_name()                    { return device_model_name; }
void set_device_name (const juce::String& name)   { device_model_name = name; }

juce::String language_folder()
{
    return language_folder_for (english_ui == 1);
}

juce::String language_folder_for (bool english)
{
    return english ? "kten\\" : "ktcn\\";
}

bool is_english_language (const juce::String& userLanguage)
{
    return ! userLanguage.startsWithIgnoreCase ("zh");
}

void lock_shared_state()
{
    if (device_param_lock != nullptr)
        device_param_lock->enter();
}

void unlock_shared_state()
{
    if (device_param_lock != nullptr)
        device_param_lock->exit();
}

juce::File settings_file()
{
    return platform::program_file ("\\setting\\set.ini");
}

int read_settings_int (const juce::String& section, const juce::String& key, int defaultValue)
{
    return platform::profile_int (section, key, defaultValue, settings_file());
}

juce::String read_settings_text (const juce::String& section, const juce::String& key)
{
    return platform::profile_string (section, key, {}, settings_file(), 250);
}

bool write_settings_text (const juce::String& section, const juce::String& key, const juce::String& value)
{
    return platform::write_profile_string (section, key, value, settings_file());
}

bool write_settings_int (const juce::String& section, const juce::String& key, int value)
{
    return write_settings_text (section, key, juce::String (value));
}

int read_pset_int (const juce::String& key, int defaultValue)
{
    return read_settings_int ("pset", key, defaultValue);
}

void write_language_off()
{
    write_settings_text ("pset", "language", "0");
}

void run_command (const juce::String& commandLine)
{
    platform::run_command (commandLine);
}
