#pragma once
#include <juce_core/juce_core.h>

// The machine-wide side of Windows the software audio path relies on: the registry under
// HKEY_LOCAL_MACHINE (read only), in-process objects made by class id, the administrator
// test, the Windows folder and running a system tool to its end. The Linux build keeps
// HKEY_LOCAL_MACHINE in a file store in a per-user machine root folder (ext/machine_registry,
// $DESKPANEL_MACHINE_ROOT in tests) and runs its system tools from the program folder.
namespace platform
{
    // The names of a key's sub-keys (RegEnumKeyExW, names of up to 256 characters) in the
    // order enumeration gives them; empty when the key cannot be opened.
    juce::StringArray machine_subkeys (const juce::String& keyPath);

    // A string value of a key ("" the key's default value); false when either is missing.
    bool machine_string (const juce::String& keyPath, const juce::String& valueName, juce::String& value);

    // The file registered as a class's in-process server (the default value of
    // HKEY_CLASSES_ROOT\CLSID\<id>\InprocServer32), as written there; empty when none is.
    juce::String class_server_file (const juce::String& classId);

    // A new object of a registered class through the interface asked for, with one
    // reference (the caller releases it), or null when it cannot be made. Windows:
    // CoCreateInstance (CLSCTX_INPROC_SERVER) on a thread made ready for COM. Linux: the
    // class's server library loaded with dlopen, its DllGetClassObject, the class factory.
    void* create_inprocess_object (const juce::String& classId, const juce::String& interfaceId);

    // The shell's administrator test (shell32 ordinal 680); on Linux the effective user is root.
    bool user_is_administrator();

    // SystemStats::isOperatingSystem64Bit.
    bool windows_is_64bit();

    // Tests answer the two questions themselves: -1 asks the system again.
    void set_administrator_for_testing (int answer);
    void set_64bit_windows_for_testing (int answer);

    // The Windows folder (the system folder's parent); on Linux the machine root's "Windows".
    juce::File windows_folder();

    // Runs a system tool ("regsvr32.exe") with ShellExecuteExW (no verb, no folder, shown)
    // and waits without limit for it to end. Linux runs the tool of that name beside the
    // program, its parameters split as Windows splits them. Its exit code, -1 when it could
    // not be started.
    int run_system_tool (const juce::String& tool, const juce::String& parameters);
}
