#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // WinExec: starts a command line without waiting; the result is ignored by the callers.
    // Windows starts bare system tools from the system folder, Linux starts the program
    // without a shell, the line split into arguments as Windows splits it.
    bool run_command (const juce::String& commandLine);

    // ShellExecuteW with the verb "open", shown normally: a folder opens in the file manager.
    // Linux: xdg-open, started without a shell. False when it could not be started.
    bool open_in_shell (const juce::File& target);

    // The command line split the way Windows splits one (CommandLineToArgvW rules).
    juce::StringArray split_command_line (const juce::String& commandLine);

    // Horizontal pixel density of the screen in dots per inch (GetDeviceCaps LOGPIXELSX).
    int screen_dpi();

    // Debugger output (OutputDebugStringW); standard error on Linux.
    void debug_output (const juce::String& text);

    // A peer that resets a connection while we write to it must not end the process: on
    // Linux that write raises SIGPIPE, so start-up ignores it. Nothing to do on Windows.
    void ignore_broken_pipe_signal();

    // Hands the heap's free pages back to the system. Start-up decodes pictures on several
    // threads, each with its own heap, and the decoders' working buffers leave free pages
    // behind in all of them; the allocator keeps those pages until it is asked. Linux:
    // malloc_trim over every heap; Windows: _heapmin.
    void release_free_heap_pages();

    // HIGH_PRIORITY_CLASS; failure is ignored.
    void raise_process_priority();

    // The user's language as an ISO 639 code first ("zh", "zh_CN", "en_US"): Windows'
    // LOCALE_SISO639LANGNAME; on Linux from the locale variables, since JUCE reports the
    // language's English name there ("Chinese").
    juce::String user_language();

    // GetSystemDefaultLangID; on Linux the id of the locale's language, Chinese (PRC) 0x804
    // for zh_CN, US English 0x409 for C/POSIX.
    int system_default_lang_id();
}
