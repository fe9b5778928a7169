// Start-up benchmark: what a user sees of the panel against a bare JUCE window built from the
// same JUCE, in alternating runs under one X server, medians side by side.
//
//   first complete paint  from the process start until the window's pixels reach the picture
//                         they then keep (a probe reads the window until it has not changed
//                         for a while; the simulated device is kept away, so nothing else
//                         repaints it)
//   RSS                   resident memory once that picture has been shown and stayed
//   idle CPU              share of one core over a quiet stretch once painted; the panel's
//                         with the simulated device connected, so the shared sound device is
//                         open on its endpoints in the running sound server. Counted by the
//                         kernel's CPU clock of the whole process, from a few seconds after
//                         the device was seen open, so no start-up or connection work is in
//                         it. "over bare" is what the panel adds to the bare window's figure,
//                         which is JUCE's own floor (its repaint timer; see the note printed)
//
// Every run gets a runtime folder of its own (the instance lock and hand-over socket live
// there), so no run starts next to what an earlier, killed one left. tools/bench/startup.sh
// builds everything and runs this under Xvfb and a private sound server.
//
//   startup_bench --bare <bare_window> --panel <deskpanel> [--baseline <older deskpanel>]
//                 [--runs N] [--idle-seconds S] [--settle-ms M]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

double ms_since (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

//============================================================================== X windows
std::string window_title (Display* d, Window w)
{
    std::string title;
    Atom utf8 = XInternAtom (d, "UTF8_STRING", False), netName = XInternAtom (d, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty (d, w, netName, 0, 1024, False, utf8, &type, &format, &n, &after, &data) == Success && data != nullptr)
    {
        title.assign (reinterpret_cast<char*> (data), n);
        XFree (data);
        return title;
    }
    XTextProperty prop;
    if (XGetWMName (d, w, &prop) && prop.value != nullptr)
    {
        title.assign (reinterpret_cast<char*> (prop.value), prop.nitems);
        XFree (prop.value);
    }
    return title;
}

// The mapped top-level window of `pid` (by _NET_WM_PID) that is at least `minWidth` wide.
Window find_window (Display* d, long pid, int minWidth)
{
    const Atom pidAtom = XInternAtom (d, "_NET_WM_PID", False);
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (! XQueryTree (d, DefaultRootWindow (d), &root, &parent, &children, &count))
        return 0;

    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        XWindowAttributes attrs;
        if (! XGetWindowAttributes (d, children[i], &attrs) || attrs.map_state != IsViewable || attrs.width < minWidth)
            continue;

        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success
            && data != nullptr)
        {
            if (n == 1 && (long) *reinterpret_cast<unsigned long*> (data) == pid)
                found = children[i];
            XFree (data);
        }
    }
    if (children != nullptr)
        XFree (children);
    return found;
}

// A fingerprint of the window's pixels; 0 when they cannot be read (not mapped yet, gone).
unsigned long long picture_of (Display* d, Window w)
{
    XWindowAttributes attrs;
    if (! XGetWindowAttributes (d, w, &attrs) || attrs.map_state != IsViewable)
        return 0;

    auto* image = XGetImage (d, w, 0, 0, (unsigned) attrs.width, (unsigned) attrs.height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;

    unsigned long long hash = 1469598103934665603ull;   // FNV-1a over the rows
    for (int y = 0; y < image->height; ++y)
    {
        const auto* row = reinterpret_cast<const unsigned char*> (image->data + (size_t) y * (size_t) image->bytes_per_line);
        for (int i = 0; i < image->width * image->bits_per_pixel / 8; ++i)
            hash = (hash ^ row[i]) * 1099511628211ull;
    }
    XDestroyImage (image);
    return hash == 0 ? 1 : hash;
}

//============================================================================== processes
std::string make_runtime_folder()
{
    char templ[] = "/tmp/deskpanel-bench-run.XXXXXX";
    if (mkdtemp (templ) == nullptr)
        return {};
    chmod (templ, 0700);
    return templ;
}

void remove_folder (const std::string& path)
{
    if (path.size() > 5)
        std::system (("rm -rf '" + path + "'").c_str());
}

long start_program (const std::string& exe, const std::map<std::string, std::string>& env)
{
    std::vector<std::string> entries;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry (*e);
        if (env.count (entry.substr (0, entry.find ('='))) == 0)
            entries.push_back (entry);
    }
    for (auto& [name, value] : env)
        entries.push_back (name + "=" + value);

    std::vector<char*> envp;
    for (auto& e : entries)
        envp.push_back (e.data());
    envp.push_back (nullptr);

    const auto pid = fork();
    if (pid == 0)
    {
        const int null = open ("/dev/null", O_WRONLY);
        dup2 (null, 1);
        dup2 (null, 2);
        char* argv[] = { const_cast<char*> (exe.c_str()), nullptr };
        execve (exe.c_str(), argv, envp.data());
        _exit (127);
    }
    return pid;
}

void end_program (long pid)
{
    // Ctrl+C: JUCE quits the ordinary way; a program that does not end in 5 s is killed.
    kill ((pid_t) pid, SIGINT);
    for (int i = 0; i < 500; ++i)
    {
        if (waitpid ((pid_t) pid, nullptr, WNOHANG) == (pid_t) pid)
            return;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    kill ((pid_t) pid, SIGKILL);
    waitpid ((pid_t) pid, nullptr, 0);
}

double rss_mb (long pid)
{
    std::ifstream status ("/proc/" + std::to_string (pid) + "/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::atof (line.c_str() + 6) / 1024.0;
    return 0;
}

// CPU time of the whole process so far, in seconds: the kernel's own count for all its
// threads, those that have already ended included (summing the live threads' counts would
// drop the time of any thread that ends during the measured stretch).
double cpu_seconds (long pid)
{
    clockid_t clock;
    timespec t {};
    if (clock_getcpuclockid ((pid_t) pid, &clock) != 0 || clock_gettime (clock, &t) != 0)
        return -1;
    return (double) t.tv_sec + (double) t.tv_nsec / 1e9;
}

// Whether the process records from the sound server (the shared device's input is open).
bool records_from_sound_server (long pid)
{
    std::string listing;
    if (auto* pipe = popen ("pactl list source-outputs 2>/dev/null", "r"))
    {
        char buffer[4096];
        for (size_t n; (n = fread (buffer, 1, sizeof buffer, pipe)) > 0;)
            listing.append (buffer, n);
        pclose (pipe);
    }
    return listing.find ("application.process.id = \"" + std::to_string (pid) + "\"") != std::string::npos;
}

//============================================================================== one run
struct Program
{
    std::string label, exe;
    int minWidth;
    bool isPanel;
};

struct StartSample
{
    bool ok = false;
    double mappedMs = 0, paintedMs = 0, rss = 0;
};

struct IdleSample
{
    bool ok = false, deviceOpen = false;
    double cpuPercent = 0;
};

struct Settings
{
    int settleMs = 1500;
    double idleSeconds = 10;
};

StartSample measure_start (Display* d, const Program& program, const Settings& settings)
{
    StartSample sample;
    const auto runtime = make_runtime_folder();
    std::map<std::string, std::string> env { { "XDG_RUNTIME_DIR", runtime } };
    if (program.isPanel)
        env["DESKPANEL_SIM_AUTOCONNECT"] = "0";   // nothing repaints the page after its first picture

    const auto start = Clock::now();
    const auto pid = start_program (program.exe, env);

    Window window = 0;
    unsigned long long last = 0;
    double lastChangeMs = 0;
    while (ms_since (start) < 30000)
    {
        if (window == 0)
        {
            window = find_window (d, pid, program.minWidth);
            if (window != 0)
                sample.mappedMs = ms_since (start);
        }
        if (window != 0)
        {
            const auto now = ms_since (start);
            const auto picture = picture_of (d, window);
            if (picture != last)
            {
                last = picture;
                lastChangeMs = now;
            }
            else if (picture != 0 && now - lastChangeMs >= settings.settleMs)
            {
                sample.ok = true;
                sample.paintedMs = lastChangeMs;
                sample.rss = rss_mb (pid);
                break;
            }
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    end_program (pid);
    remove_folder (runtime);
    return sample;
}

IdleSample measure_idle (Display* d, const Program& program, const Settings& settings, const std::string& model)
{
    IdleSample sample;
    const auto runtime = make_runtime_folder();
    std::map<std::string, std::string> env { { "XDG_RUNTIME_DIR", runtime } };
    if (program.isPanel)
    {
        // The device connects at once; its endpoints already exist (made by the script's
        // own process, so their feed's CPU is not the panel's).
        env["DESKPANEL_SIM_AUTOCONNECT"] = "1";
        env["DESKPANEL_SIM_MODEL"] = model;
        env["DESKPANEL_SIM_ENDPOINTS"] = "0";
    }

    const auto start = Clock::now();
    const auto pid = start_program (program.exe, env);
    while (ms_since (start) < 30000 && find_window (d, pid, program.minWidth) == 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));

    // The start-up work done: the panel's device connected and its shared device open on
    // the server (waited for, not assumed), then a quiet while for what follows from that
    // (the page's refresh after the connection, the window image JUCE drops 3 s after its
    // last paint). The bare window waits as long as the panel would at least.
    const auto shown = Clock::now();
    if (program.isPanel)
        while (ms_since (shown) < 15000 && ! records_from_sound_server (pid))
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
    std::this_thread::sleep_for (std::chrono::seconds (4));

    const auto before = cpu_seconds (pid);
    const auto measured = Clock::now();
    std::this_thread::sleep_for (std::chrono::duration<double> (settings.idleSeconds));
    const auto after = cpu_seconds (pid);
    const auto wall = ms_since (measured) / 1000.0;

    sample.deviceOpen = records_from_sound_server (pid);
    sample.ok = wall > 0 && before >= 0 && after >= before && waitpid ((pid_t) pid, nullptr, WNOHANG) == 0;
    sample.cpuPercent = 100.0 * (after - before) / wall;

    end_program (pid);
    remove_folder (runtime);
    return sample;
}

double median (std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort (v.begin(), v.end());
    return v.size() % 2 == 1 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::string figure (double value, const char* format)
{
    char text[64];
    std::snprintf (text, sizeof text, format, value);
    return text;
}
}

int main (int argc, char** argv)
{
    std::vector<Program> programs;
    Settings settings;
    int runs = 9;
    std::string model = "ZR7";

    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string option (argv[i]), value (argv[i + 1]);
        if (option == "--bare")                programs.insert (programs.begin(), { "bare JUCE window", value, 400, false });
        else if (option == "--panel")          programs.push_back ({ "panel", value, 1000, true });
        else if (option == "--baseline")       programs.push_back ({ "panel (baseline)", value, 1000, true });
        else if (option == "--runs")           runs = std::max (1, std::atoi (value.c_str()));
        else if (option == "--idle-seconds")   settings.idleSeconds = std::max (1.0, std::atof (value.c_str()));
        else if (option == "--settle-ms")      settings.settleMs = std::max (200, std::atoi (value.c_str()));
        else if (option == "--model")          model = value;
    }
    if (programs.size() < 2 || programs.front().isPanel)
    {
        std::fprintf (stderr, "usage: startup_bench --bare <bare_window> --panel <deskpanel> [--baseline <deskpanel>]"
                              " [--runs N] [--idle-seconds S] [--settle-ms M] [--model M]\n");
        return 2;
    }

    // Windows come and go while they are read: their errors are expected.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    auto* d = XOpenDisplay (nullptr);
    if (d == nullptr)
    {
        std::fprintf (stderr, "no X display\n");
        return 2;
    }

    // One run of each first, not counted: files in the page cache for everyone alike.
    for (auto& p : programs)
        measure_start (d, p, settings);

    std::map<std::string, std::vector<double>> mapped, painted, rss, idle;
    std::map<std::string, int> failed, deviceOpen;
    for (int run = 0; run < runs; ++run)
        for (auto& p : programs)
        {
            const auto s = measure_start (d, p, settings);
            if (! s.ok)
            {
                ++failed[p.label];
                continue;
            }
            mapped[p.label].push_back (s.mappedMs);
            painted[p.label].push_back (s.paintedMs);
            rss[p.label].push_back (s.rss);
        }

    const int idleRuns = std::max (1, runs / 3);
    for (int run = 0; run < idleRuns; ++run)
        for (auto& p : programs)
        {
            const auto s = measure_idle (d, p, settings, model);
            if (s.ok)
                idle[p.label].push_back (s.cpuPercent);
            deviceOpen[p.label] += s.deviceOpen ? 1 : 0;
        }
    XCloseDisplay (d);

    const auto& bare = programs.front().label;
    std::printf ("%d runs each, alternating (medians); picture settled for %d ms; idle over %.0f s, %d runs\n",
                 runs, settings.settleMs, settings.idleSeconds, idleRuns);
    std::printf ("%-20s %12s %12s %8s %10s %8s %12s %12s\n", "", "window (ms)", "painted (ms)", "ratio", "RSS (MB)", "ratio",
                 "idle CPU", "over bare");
    for (auto& p : programs)
    {
        const auto paintRatio = median (painted[bare]) > 0 ? median (painted[p.label]) / median (painted[bare]) : 0;
        const auto rssRatio = median (rss[bare]) > 0 ? median (rss[p.label]) / median (rss[bare]) : 0;
        std::printf ("%-20s %12s %12s %8s %10s %8s %11s%% %11s%%", p.label.c_str(), figure (median (mapped[p.label]), "%.0f").c_str(),
                     figure (median (painted[p.label]), "%.0f").c_str(), figure (paintRatio, "%.2f").c_str(),
                     figure (median (rss[p.label]), "%.1f").c_str(), figure (rssRatio, "%.2f").c_str(),
                     figure (median (idle[p.label]), "%.2f").c_str(),
                     figure (median (idle[p.label]) - median (idle[bare]), "%+.2f").c_str());
        if (p.isPanel)
            std::printf ("   (device open in %d of %d idle runs)", deviceOpen[p.label], idleRuns);
        if (failed[p.label] > 0)
            std::printf ("   %d runs never settled", failed[p.label]);
        std::printf ("\n");
    }
    std::printf ("goals: first complete paint <= 1.25 x bare, RSS <= 2.0 x bare, idle CPU with the device open <= 0.5 %% of a core\n");
    std::printf ("(the bare window's idle CPU is JUCE's own: every window's repaint timer ticks at the display's rate,\n"
                 " 100 Hz where the X server reports none, as Xvfb does; the panel pays it too)\n");
    return 0;
}
