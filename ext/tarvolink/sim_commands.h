#pragma once
// The simulator's text commands: one line in, a reply out. The same interpreter serves
// the exported sim_command call (in-process tests) and the devicesim socket.
#include <string>

namespace tarvosim
{
struct CommandReply
{
    bool ok = false;
    std::string text;   // "ok" or "error: ..." on the first line, then any details
};

CommandReply run_command_line (const std::string& line);

const char* command_help();
}
