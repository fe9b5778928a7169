#include "platform/system.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <csignal>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <iostream>

namespace platform
{
    namespace
    {
        bool start_program (const juce::StringArray& args)
        {
            if (args.isEmpty())
                return false;

            // argv is prepared before fork: the child only calls async-signal-safe functions.
            std::vector<std::string> storage;
            for (auto& a : args)
                storage.emplace_back (a.toRawUTF8());
            std::vector<char*> argv;
            for (auto& s : storage)
                argv.push_back (s.data());
            argv.push_back (nullptr);

            // Double fork: the program runs on its own and never stays behind as a zombie of ours.
            auto child = fork();
            if (child < 0)
                return false;
            if (child == 0)
            {
                if (fork() == 0)
                {
                    execvp (argv[0], argv.data());
                    _exit (127);
                }
                _exit (0);
            }
            int status = 0;
            waitpid (child, &status, 0);
            return WIFEXITED (status) && WEXITSTATUS (status) == 0;
        }
    }

    bool run_command (const juce::String& commandLine)
    {
        return start_program (split_command_line (commandLine));
    }

    bool open_in_shell (const juce::File& target)
    {
        // The path is one argument of its own: no shell sees it.
        return start_program ({ "xdg-open", target.getFullPathName() });
    }

int screen_dpi()
{
    // The logical density Windows reports: 96 at 100 % scaling.
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return juce::roundToInt (96.0 * display->scale);
    return 96;
}

void debug_output (const juce::String& text)
{
    std::cerr << text.toRawUTF8() << std::flush;
}

void ignore_broken_pipe_signal()
{
    std::signal (SIGPIPE, SIG_IGN);
}

void release_free_heap_pages()
{
    malloc_trim (0);
}

void raise_process_priority()
{
    setpriority (PRIO_PROCESS, 0, -5);   // refused without the right: ignored
}

juce::String user_language()
{
    for (auto* var : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        juce::String value (juce::CharPointer_UTF8 (getenv (var)));
        if (value.isNotEmpty())
            return value.upToFirstOccurrenceOf (".", false, false).upToFirstOccurrenceOf ("@", false, false);
    }
    return {};
}

int system_default_lang_id()
{
    for (auto* var : { "LC_ALL", "LC_MESSAGES", "LANG" })
    {
        juce::String value (juce::CharPointer_UTF8 (getenv (var)));
        if (value.isEmpty())
            continue;
        if (value.startsWithIgnoreCase ("zh_TW")) return 0x0404;
        if (value.startsWithIgnoreCase ("zh_HK")) return 0x0c04;
        if (value.startsWithIgnoreCase ("zh_SG")) return 0x1004;
        if (value.startsWithIgnoreCase ("zh"))    return 0x0804;
        if (value.startsWithIgnoreCase ("en_GB")) return 0x0809;
        if (value.startsWithIgnoreCase ("de"))    return 0x0407;
        if (value.startsWithIgnoreCase ("fr"))    return 0x040c;
        if (value.startsWithIgnoreCase ("ja"))    return 0x0411;
        return 0x0409;
    }
    return 0x0409;
}
}
