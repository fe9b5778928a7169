#pragma once
// HKEY_LOCAL_MACHINE for the Linux build: keys are folders under <machine root>/registry,
// each key's string values one file ("values") replaced whole through a temporary file and
// a rename, so a reader never sees half a write. Key and value names compare ignoring case,
// as Windows' do; a key keeps the spelling it was created with. Paths are written as on
// Windows, below HKEY_LOCAL_MACHINE: "software\asio\tarvoAudioAsio". No JUCE: the driver
// links it too.
#include <string>
#include <vector>

namespace machine_registry
{
    // The folder that stands for the machine's own folders (the registry, "Windows/"):
    // $DESKPANEL_MACHINE_ROOT when set (tests), else "deskpanel-machine" in the user's data
    // folder ($XDG_DATA_HOME, or ~/.local/share). Created on first use.
    std::string machine_root();

    // Sub-key names of a key in their stored spelling, sorted; empty when the key is missing.
    std::vector<std::string> subkeys (const std::string& keyPath);

    bool key_exists (const std::string& keyPath);

    // A string value ("" is the key's default value); false when the key or value is missing.
    bool get_string (const std::string& keyPath, const std::string& valueName, std::string& value);

    // Creates the key and its parents as needed. Names and values holding a tab, a line break
    // or a NUL are refused (false), as is a key name that cannot be a folder name.
    bool set_string (const std::string& keyPath, const std::string& valueName, const std::string& value);

    // Removes a key with everything below it; true when it is gone (also when it never was).
    bool delete_tree (const std::string& keyPath);
}
