// Each function is one Win32 call of the Tool Help and process interfaces.
#include "stopper/process_table.h"

namespace stopper {

Snapshot take_snapshot()
{
    return CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
}

bool snapshot_valid(Snapshot snapshot)
{
    return snapshot != INVALID_HANDLE_VALUE && snapshot != nullptr;
}

bool first_entry(Snapshot snapshot, ProcessEntry& entry)
{
    entry.dwSize = sizeof(PROCESSENTRY32W);
    return Process32FirstW(snapshot, &entry) != FALSE;
}

bool next_entry(Snapshot snapshot, ProcessEntry& entry)
{
    return Process32NextW(snapshot, &entry) != FALSE;
}

void close_snapshot(Snapshot snapshot)
{
    CloseHandle(snapshot);
}

const wchar_t* entry_file_name(const ProcessEntry& entry)
{
    return entry.szExeFile;
}

void copy_name(wchar_t* to, const wchar_t* from)
{
    lstrcpyW(to, from);
}

void upper_case(wchar_t* text)
{
    CharUpperW(text);
}

bool same_name(const wchar_t* a, const wchar_t* b)
{
    return lstrcmpW(a, b) == 0;
}

ProcessHandle open_process(const ProcessEntry& entry)
{
    return OpenProcess(PROCESS_ALL_ACCESS, FALSE, entry.th32ProcessID);
}

bool handle_valid(ProcessHandle process)
{
    return process != nullptr && process != INVALID_HANDLE_VALUE;
}

bool terminate_process(ProcessHandle process)
{
    return TerminateProcess(process, 0) != FALSE;
}

void wait_for_end(ProcessHandle process, unsigned milliseconds)
{
    WaitForSingleObject(process, milliseconds);
}

void close_process(ProcessHandle process)
{
    CloseHandle(process);
}

}  // namespace stopper
