// The process functions over /proc. A snapshot is read in one pass, like a Tool Help
// snapshot; a process is held by a process descriptor so that a later process under
// a recycled id is never signalled.
#include "stopper/process_table.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <locale.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace stopper {

namespace {

std::string proc_path(pid_t id, const char* leaf)
{
    return "/proc/" + std::to_string(id) + "/" + leaf;
}

// The state letter and start time (field 22) from /proc/<id>/stat; false when the
// process is gone. The command name (field 2) may hold spaces and ')', so the fields
// are counted from its last ')'.
bool read_stat(pid_t id, char& state, unsigned long long& start_time)
{
    std::ifstream file(proc_path(id, "stat"));
    std::string line;
    if (!std::getline(file, line))
        return false;
    const auto name_end = line.rfind(')');
    if (name_end == std::string::npos)
        return false;
    const char* cursor = line.c_str() + name_end + 1;
    // Fields from 3 (state) on, separated by single spaces.
    for (int field = 3; field <= 22; ++field) {
        while (*cursor == ' ')
            ++cursor;
        if (*cursor == '\0')
            return false;
        if (field == 3)
            state = *cursor;
        if (field == 22) {
            char* end = nullptr;
            errno = 0;
            start_time = std::strtoull(cursor, &end, 10);
            return errno == 0 && end != cursor;
        }
        while (*cursor != ' ' && *cursor != '\0')
            ++cursor;
    }
    return false;
}

// UTF-8 file name into wide characters, cut to the entry's width; bytes that are
// not UTF-8 become U+FFFD, which no listed name contains.
void decode_utf8(const std::string& text, wchar_t* out, int capacity)
{
    int written = 0;
    std::size_t i = 0;
    while (i < text.size() && written < capacity - 1) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto follow = static_cast<unsigned char>(text[i + k]);
            valid = (follow & 0xC0) == 0x80;
            code = (code << 6) | (follow & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        out[written++] = valid ? static_cast<wchar_t>(code) : L'\uFFFD';
        i += valid ? length : 1;
    }
    out[written] = L'\0';
}

// File name of the process's executable. The kernel marks an executable whose file
// was deleted or replaced while it runs with " (deleted)"; such a program is still
// the one it was started as, so the mark is dropped.
std::string executable_file_name(pid_t id)
{
    const std::string link = proc_path(id, "exe");
    std::string target(4096, '\0');
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return {};  // kernel thread, no permission, gone, or longer than any listed name
    target.resize(static_cast<std::size_t>(length));

    static const std::string kDeletedMark = " (deleted)";
    struct stat file {};
    if (target.size() > kDeletedMark.size()
        && target.compare(target.size() - kDeletedMark.size(), kDeletedMark.size(), kDeletedMark) == 0
        && stat(link.c_str(), &file) == 0 && file.st_nlink == 0)
        target.resize(target.size() - kDeletedMark.size());

    return target.substr(target.rfind('/') + 1);
}

int open_pidfd(pid_t id)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, id, 0));
#else
    (void) id;
    errno = ENOSYS;
    return -1;
#endif
}

bool has_ended(pid_t id, unsigned long long start_time)
{
    char state = 0;
    unsigned long long now_start = 0;
    // A zombie has let go of everything; it only waits for its parent to reap it.
    return !read_stat(id, state, now_start) || now_start != start_time || state == 'Z' || state == 'X';
}

// Simple upper-case mapping of the Unicode data; without a UTF-8 locale only
// ASCII letters can be mapped.
locale_t utf8_locale()
{
    static const locale_t locale = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t found = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0)))
                return found;
        return static_cast<locale_t>(0);
    }();
    return locale;
}

}  // namespace

Snapshot take_snapshot()
{
    DIR* folder = opendir("/proc");
    if (folder == nullptr)
        return nullptr;
    auto* list = new ProcessList;
    while (const dirent* item = readdir(folder)) {
        char* end = nullptr;
        const long id = std::strtol(item->d_name, &end, 10);
        if (id <= 0 || *end != '\0')
            continue;
        ProcessEntry entry;
        entry.id = static_cast<pid_t>(id);
        char state = 0;
        if (!read_stat(entry.id, state, entry.start_time))
            continue;  // ended while we looked
        decode_utf8(executable_file_name(entry.id), entry.file_name, kNameLength);
        list->entries.push_back(entry);
    }
    closedir(folder);
    return list;
}

bool snapshot_valid(Snapshot snapshot)
{
    return snapshot != nullptr;
}

bool first_entry(Snapshot snapshot, ProcessEntry& entry)
{
    snapshot->next = 0;
    return next_entry(snapshot, entry);
}

bool next_entry(Snapshot snapshot, ProcessEntry& entry)
{
    if (snapshot->next >= snapshot->entries.size())
        return false;
    entry = snapshot->entries[snapshot->next++];
    return true;
}

void close_snapshot(Snapshot snapshot)
{
    delete snapshot;
}

const wchar_t* entry_file_name(const ProcessEntry& entry)
{
    return entry.file_name;
}

void copy_name(wchar_t* to, const wchar_t* from)
{
    std::wcscpy(to, from);
}

void upper_case(wchar_t* text)
{
    const locale_t locale = utf8_locale();
    for (; *text != L'\0'; ++text) {
        if (locale != static_cast<locale_t>(0))
            *text = static_cast<wchar_t>(towupper_l(static_cast<wint_t>(*text), locale));
        else if (*text >= L'a' && *text <= L'z')
            *text = static_cast<wchar_t>(*text - L'a' + L'A');
    }
}

bool same_name(const wchar_t* a, const wchar_t* b)
{
    return std::wcscmp(a, b) == 0;
}

ProcessHandle open_process(const ProcessEntry& entry)
{
    ProcessHandle process;
    process.id = entry.id;
    process.start_time = entry.start_time;
    process.pidfd = open_pidfd(entry.id);
    if (process.pidfd < 0 && errno == ESRCH)
        return process;  // gone; other failures fall back to the plain process id
    // The descriptor holds whatever process has the id now; it is the one of the
    // snapshot only if that process still runs with the same start time.
    char state = 0;
    unsigned long long start_time = 0;
    process.valid = read_stat(entry.id, state, start_time) && start_time == entry.start_time;
    return process;
}

bool handle_valid(ProcessHandle process)
{
    return process.valid;
}

bool terminate_process(ProcessHandle process)
{
#ifdef SYS_pidfd_send_signal
    if (process.pidfd >= 0)
        return syscall(SYS_pidfd_send_signal, process.pidfd, SIGKILL, nullptr, 0) == 0;
#endif
    return kill(process.id, SIGKILL) == 0;
}

void wait_for_end(ProcessHandle process, unsigned milliseconds)
{
    timespec start {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const auto elapsed_ms = [&start] {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return (now.tv_sec - start.tv_sec) * 1000LL + (now.tv_nsec - start.tv_nsec) / 1000000;
    };

    if (process.pidfd >= 0) {
        // A process descriptor turns readable once the process has exited.
        for (;;) {
            const long long left = static_cast<long long>(milliseconds) - elapsed_ms();
            if (left <= 0)
                return;
            pollfd descriptor {process.pidfd, POLLIN, 0};
            const int ready = poll(&descriptor, 1, static_cast<int>(left));
            if (ready != 0 && !(ready < 0 && errno == EINTR))
                return;
        }
    }

    while (!has_ended(process.id, process.start_time) && elapsed_ms() < milliseconds) {
        const timespec pause {0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
}

void close_process(ProcessHandle process)
{
    if (process.pidfd >= 0)
        close(process.pidfd);
}

}  // namespace stopper
