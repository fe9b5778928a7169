// The real stopper against real processes: copies of a sleeper program started
// under listed, near-miss and unlisted file names. Only processes started here are
// ever signalled by the test, and always by their ids.
#include "stopper/process_table.h"
#include "stopper/stop_listed_processes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cwchar>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

pid_t spawn(const std::string& program, const std::string& argv0)
{
    std::vector<char*> argv{const_cast<char*>(argv0.c_str()), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Processes whose executable name, upper-cased, is listed: the ids the stopper would end.
std::set<pid_t> listed_processes()
{
    std::set<pid_t> found;
    stopper::Snapshot snapshot = stopper::take_snapshot();
    if (!stopper::snapshot_valid(snapshot))
        return found;
    stopper::ProcessEntry entry;
    wchar_t name[stopper::kNameLength];
    for (bool more = stopper::first_entry(snapshot, entry); more; more = stopper::next_entry(snapshot, entry)) {
        stopper::copy_name(name, stopper::entry_file_name(entry));
        stopper::upper_case(name);
        for (const wchar_t* listed : stopper::kListedNames)
            if (std::wcscmp(name, listed) == 0)
                found.insert(entry.id);
    }
    stopper::close_snapshot(snapshot);
    return found;
}

bool find_entry(pid_t pid, stopper::ProcessEntry& found)
{
    stopper::Snapshot snapshot = stopper::take_snapshot();
    bool seen = false;
    stopper::ProcessEntry entry;
    for (bool more = stopper::first_entry(snapshot, entry); more && !seen; more = stopper::next_entry(snapshot, entry))
        if (entry.id == pid) {
            found = entry;
            seen = true;
        }
    stopper::close_snapshot(snapshot);
    return seen;
}

// Copies of the sleeper in a folder of their own, started as child processes;
// whatever is left of them is ended by id and reaped at the end.
class StopperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stopper acts on the whole process table: never run it while a listed
        // program that is not ours runs.
        const auto foreign = listed_processes();
        ASSERT_TRUE(foreign.empty()) << "a listed program not started by this test runs (pid "
                                     << *foreign.begin() << "); the stopper would end it";
        // Unique even across process namespaces, where every run is process 1.
        std::string pattern = (fs::temp_directory_path() / "stopper-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }

    void TearDown() override
    {
        for (const pid_t pid : children)
            if (!reaped.count(pid)) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        if (!folder.empty())
            fs::remove_all(folder);
    }

    // Starts a copy of the sleeper stored as `file` (a path under the test folder);
    // argv[0] is `argv0` when given.
    pid_t start(const std::string& file, const std::string& argv0 = {})
    {
        const fs::path copy = folder / fs::u8path(file);
        fs::create_directories(copy.parent_path());
        if (!fs::exists(copy))
            fs::copy_file(SLEEPER_PATH, copy);
        const pid_t pid = spawn(copy.string(), argv0.empty() ? copy.string() : argv0);
        EXPECT_GT(pid, 0) << file;
        if (pid > 0)
            children.push_back(pid);
        return pid;
    }

    // Reaps the child if it has ended, without waiting; its wait status goes to `status`.
    bool ended(pid_t pid, int& status)
    {
        if (waitpid(pid, &status, WNOHANG) != pid)
            return false;
        reaped.insert(pid);
        return true;
    }

    // Runs the real stopper to its end (30 s at most); returns its exit code.
    int run_stopper(double& seconds)
    {
        const auto start_time = Clock::now();
        const pid_t pid = spawn(STOPPER_PATH, "stopper");
        if (pid <= 0)
            return -1;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (seconds_since(start_time) > 30) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        seconds = seconds_since(start_time);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
    }

    fs::path folder;
    std::vector<pid_t> children;
    std::set<pid_t> reaped;
};

struct Program {
    const char* file;
    bool listed;
    const char* argv0 = "";
    bool delete_file = false;  // the file is gone while the program runs
};

TEST_F(StopperTest, EndsExactlyTheProgramsWithListedNames)
{
    const Program programs[] = {
        {"DeskPanel.exe", true},
        {"塔沃面板.EXE", true},
        {"塔沃面板ai.exe", true},               // Chinese exact, Latin in lower case
        {"塔沃全能麦面板.exe", true},           // longer than the kernel's 15-byte command name
        {"TarvoAIService.exe", true},
        {"tarvopanel.exe", true},               // two processes of one file ...
        {"tarvopanel.exe", true},
        {"other/TARVOPANEL.exe", true},         // ... and one of another file of that name
        {"LiteDesk.exe", true, "", true},       // replaced by the installer while it runs
        {"SETUPAID.EXE", true},
        {"DESKPANEL.EXE.bak", false},
        {"XDESKPANEL.EXE", false},
        {"DESKPANEL.EXEX", false},
        {"TarvoAIService.exx", false},          // same command name as a listed program
        {"DESKPANEL.EXE (deleted)", false},     // a file that really is named so
        {"塔沃面板.EX", false},
        {"notepad.exe", false, "DeskPanel.exe"},  // only its argv[0] is listed
    };
    std::vector<pid_t> pids;
    for (const Program& program : programs) {
        pids.push_back(start(program.file, program.argv0));
        if (program.delete_file)
            fs::remove(folder / fs::u8path(program.file));
    }
    ASSERT_EQ(listed_processes().size(), 10u);

    double seconds = 0;
    EXPECT_EQ(run_stopper(seconds), 0);
    // Killed children stay zombies until reaped here; the stopper counts them as ended
    // instead of waiting out its bound.
    EXPECT_LT(seconds, 4.0);

    for (std::size_t i = 0; i < pids.size(); ++i) {
        int status = 0;
        if (programs[i].listed) {
            // Already ended when the stopper returned.
            ASSERT_TRUE(ended(pids[i], status)) << programs[i].file;
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << programs[i].file;
        } else {
            EXPECT_FALSE(ended(pids[i], status)) << programs[i].file;
        }
    }
}

TEST_F(StopperTest, EndsAtOnceWhenNoListedProgramRuns)
{
    const pid_t unlisted = start("TarvoPanel.exe.old");
    double seconds = 0;
    EXPECT_EQ(run_stopper(seconds), 0);
    EXPECT_LT(seconds, 1.0);
    int status = 0;
    EXPECT_FALSE(ended(unlisted, status));
}

TEST_F(StopperTest, OpensOnlyTheProcessOfTheSnapshotEntry)
{
    const pid_t pid = start("DeskPanel.exe");
    stopper::ProcessEntry entry;
    ASSERT_TRUE(find_entry(pid, entry));
    EXPECT_STREQ(entry.file_name, L"DeskPanel.exe");

    // A later process under a recycled id has another start time.
    stopper::ProcessEntry recycled = entry;
    recycled.start_time += 1;
    stopper::ProcessHandle other = stopper::open_process(recycled);
    EXPECT_FALSE(stopper::handle_valid(other));
    stopper::close_process(other);

    stopper::ProcessHandle process = stopper::open_process(entry);
    ASSERT_TRUE(stopper::handle_valid(process));
    stopper::close_process(process);
}

// Both ways of waiting: through the process descriptor, and by watching /proc where
// the kernel has no descriptors.
TEST_F(StopperTest, WaitEndsWithTheProcessOrAtTheBound)
{
    for (const bool with_descriptor : {true, false}) {
        SCOPED_TRACE(with_descriptor ? "process descriptor" : "/proc");
        const pid_t pid = start("DeskPanel.exe");
        stopper::ProcessEntry entry;
        ASSERT_TRUE(find_entry(pid, entry));
        stopper::ProcessHandle process = stopper::open_process(entry);
        ASSERT_TRUE(stopper::handle_valid(process));
        stopper::ProcessHandle used = process;
        if (!with_descriptor)
            used.pidfd = -1;

        auto start_time = Clock::now();
        stopper::wait_for_end(used, 300);
        EXPECT_GE(seconds_since(start_time), 0.29);
        int status = 0;
        EXPECT_FALSE(ended(pid, status));

        ASSERT_TRUE(stopper::terminate_process(used));
        start_time = Clock::now();
        stopper::wait_for_end(used, 5000);
        EXPECT_LT(seconds_since(start_time), 1.0);
        EXPECT_TRUE(ended(pid, status));
        stopper::close_process(process);
    }
}

TEST(StopperUpperCase, ChangesOnlyLettersWithCase)
{
    const struct {
        const wchar_t* text;
        const wchar_t* upper;
    } cases[] = {
        {L"deskpanel.exe", L"DESKPANEL.EXE"},
        {L"塔沃面板ai.exe", L"塔沃面板AI.EXE"},
        {L"塔沃麦面板常规.EXE", L"塔沃麦面板常规.EXE"},
        {L"Setup-Aid_2 (1).exe", L"SETUP-AID_2 (1).EXE"},
        {L"éàüñ", L"ÉÀÜÑ"},
        {L"ωσж", L"ΩΣЖ"},
        {L"straße", L"STRAßE"},  // no single upper-case letter for ß
        {L"ＡＢｃ１", L"ＡＢＣ１"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        wchar_t buffer[stopper::kNameLength];
        std::wcscpy(buffer, c.text);
        stopper::upper_case(buffer);
        EXPECT_STREQ(buffer, c.upper);
    }
}

}  // namespace
