#pragma once
// The handful of process functions the stopper's walk is written against. The
// Windows build maps each one onto a single Win32 call; the Linux build gives the
// same behaviour over /proc.

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <tlhelp32.h>
#else
#include <sys/types.h>
#include <vector>
#endif

namespace stopper {

// Width of a process entry's file-name field, terminating zero included.
constexpr int kNameLength = 260;

#ifdef _WIN32
using Snapshot = HANDLE;
using ProcessEntry = PROCESSENTRY32W;
using ProcessHandle = HANDLE;
#else
struct ProcessEntry {
    pid_t id = 0;
    unsigned long long start_time = 0;  // tells a process from a later one under the same id
    wchar_t file_name[kNameLength] = {};
};

struct ProcessList {
    std::vector<ProcessEntry> entries;
    std::size_t next = 0;
};
using Snapshot = ProcessList*;

struct ProcessHandle {
    pid_t id = 0;
    unsigned long long start_time = 0;
    int pidfd = -1;  // -1 where the kernel has no process descriptors
    bool valid = false;
};
#endif

// Every running process at one moment; check it with snapshot_valid.
Snapshot take_snapshot();
bool snapshot_valid(Snapshot snapshot);
bool first_entry(Snapshot snapshot, ProcessEntry& entry);
bool next_entry(Snapshot snapshot, ProcessEntry& entry);
void close_snapshot(Snapshot snapshot);

// The executable's file name (no folder) of an entry.
const wchar_t* entry_file_name(const ProcessEntry& entry);

void copy_name(wchar_t* to, const wchar_t* from);
// Upper-cases in place; characters without case stay as they are.
void upper_case(wchar_t* text);
bool same_name(const wchar_t* a, const wchar_t* b);

// Opens the process of an entry with full access; check it with handle_valid.
ProcessHandle open_process(const ProcessEntry& entry);
bool handle_valid(ProcessHandle process);
// Ends the process unconditionally; true when the end was started.
bool terminate_process(ProcessHandle process);
// Returns once the process has ended or after `milliseconds`.
void wait_for_end(ProcessHandle process, unsigned milliseconds);
void close_process(ProcessHandle process);

}  // namespace stopper
