#pragma once

namespace stopper {

// Executable file names, upper-cased, of the programs the installer must stop.
constexpr int kListedNameCount = 12;
extern const wchar_t* const kListedNames[kListedNameCount];

// Ends every running process whose executable file name, upper-cased, is listed,
// and returns once each of them has ended (a few seconds at most for each).
void stop_listed_processes();

}  // namespace stopper
