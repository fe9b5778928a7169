#include "platform/system.h"

namespace platform
{
// CommandLineToArgvW's rules: blanks separate arguments; quotes group; 2n backslashes
// before a quote give n backslashes and the quote toggles; 2n+1 give n and a literal
// quote; other backslashes are literal; "" inside quotes is a literal quote.
juce::StringArray split_command_line (const juce::String& commandLine)
{
    juce::StringArray args;
    juce::String current;
    bool inQuotes = false, inArg = false;
    auto p = commandLine.getCharPointer();

    while (! p.isEmpty())
    {
        auto c = *p;
        if (c == '\\')
        {
            int slashes = 0;
            while (*p == '\\') { ++slashes; ++p; }
            if (*p == '"')
            {
                current += juce::String::repeatedString ("\\", slashes / 2);
                if (slashes % 2 == 1) { current += '"'; ++p; }
            }
            else
                current += juce::String::repeatedString ("\\", slashes);
            inArg = true;
            continue;
        }
        if (c == '"')
        {
            ++p;
            if (inQuotes && *p == '"') { current += '"'; ++p; }
            else inQuotes = ! inQuotes;
            inArg = true;
            continue;
        }
        if ((c == ' ' || c == '\t') && ! inQuotes)
        {
            if (inArg) { args.add (current); current.clear(); inArg = false; }
            ++p;
            continue;
        }
        current += c;
        inArg = true;
        ++p;
    }
    if (inArg)
        args.add (current);
    return args;
}
}
