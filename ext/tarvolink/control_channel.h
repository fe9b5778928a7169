#pragma once
// The simulator's control socket: a per-user local socket on which the library loaded in a
// running panel takes devicesim's commands. One command line per connection, one reply.
#include <string>

namespace tarvosim
{
// DESKPANEL_SIM_SOCKET when set ("off" disables the socket: empty result); otherwise
// deskpanel-devicesim-<uid>.sock in the user's private runtime folder (runtime_folder.h),
// empty when there is none.
std::string control_socket_path();

constexpr size_t maxCommandBytes = 4096;

// The command line that a connection's bytes carry: everything up to the first line end (or
// all of it). False for more than maxCommandBytes: the server answers nothing then.
bool command_line_of (const std::string& received, std::string& line);
}
