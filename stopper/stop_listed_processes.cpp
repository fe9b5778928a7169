#include "stopper/stop_listed_processes.h"

#include "stopper/process_table.h"

namespace stopper {

const wchar_t* const kListedNames[kListedNameCount] = {
    L"DESKPANEL.EXE",
    L"DESKPANEL2.EXE",
    L"塔沃面板.EXE",
    L"塔沃面板AI.EXE",
    L"塔沃面板2.EXE",
    L"塔沃麦面板.EXE",
    L"塔沃全能麦面板.EXE",
    L"塔沃麦面板常规.EXE",
    L"LITEDESK.EXE",
    L"TARVOAISERVICE.EXE",
    L"TARVOPANEL.EXE",
    L"SETUPAID.EXE",
};

// Terminating only starts the end of a process; the installer replaces the files
// right after we return, so wait until each one has let go of them.
constexpr unsigned kEndWaitMs = 5000;

void stop_listed_processes()
{
    Snapshot snapshot = take_snapshot();
    if (!snapshot_valid(snapshot))
        return;

    ProcessEntry entry{};
    wchar_t name[kNameLength] = {};
    for (bool more = first_entry(snapshot, entry); more; more = next_entry(snapshot, entry)) {
        copy_name(name, entry_file_name(entry));
        upper_case(name);
        for (const wchar_t* listed : kListedNames) {
            if (!same_name(name, listed))
                continue;
            // Failures (already gone, access denied) are passed over in silence.
            ProcessHandle process = open_process(entry);
            if (!handle_valid(process))
                continue;
            if (terminate_process(process))
                wait_for_end(process, kEndWaitMs);
            close_process(process);
        }
    }
    close_snapshot(snapshot);
}

}  // namespace stopper
