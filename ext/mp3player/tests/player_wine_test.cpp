// player_wine_test: the Windows side of the player library. Loads libmp3.dll with
// LoadLibraryW (as the pad does), plays sounds through waveOut, which Wine hands to the sound
// server, and reads what the sink's monitor recorded (a raw file that wine_player_test.sh
// records with parec while this runs):
//   1. a 1 kHz tone at level 0, 2. the same at -4000 (40 dB lower), 3. a long tone stopped early,
// after a first sound that is not measured: Wine's sound path may stall while it starts up.
//
//   player_wine_test.exe LIBRARY RECORDING FOLDER     (Unix paths; 44.1 kHz stereo s16le recording)
//
// Exit code 0 when all arrived as expected, 1 otherwise.
#include "mp3_test_support.h"
#include "mp3player.h"
#include <windows.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace mp3test;

namespace
{
const int rate = 44100;
int failures = 0;

void check (bool ok, const char* what)
{
    std::printf ("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
}

struct Region
{
    long begin = -1, end = -1;
};

// The next stretch of sound from `from` on, ending at the first 0.1 s of silence.
Region next_sound (const Samples& s, long from, int threshold)
{
    Region r;
    const long frames = (long) s.size() / 2;
    long quiet = 0;
    for (long f = std::max (0L, from); f < frames; ++f)
    {
        const bool loud = std::abs (s[2 * (size_t) f]) > threshold;
        if (loud)
        {
            if (r.begin < 0)
                r.begin = f;
            r.end = f;
            quiet = 0;
        }
        else if (r.begin >= 0 && ++quiet > rate / 10)
            break;
    }
    return r;
}

Samples read_recording (const std::string& path)
{
    const auto bytes = read_file (path);
    Samples s (bytes.size() / 4 * 2);   // whole frames: parec may be halfway through one
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = (std::int16_t) (bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return s;
}

// The last frame louder than the threshold from `from` on, -1 when none is.
long last_sound (const Samples& s, long from, int threshold)
{
    for (long f = (long) s.size() / 2; f-- > std::max (0L, from);)
        if (std::abs (s[2 * (size_t) f]) > threshold)
            return f;
    return -1;
}

// Waits until the recording holds a sound that begins at `from` or later and has `atLeast`
// seconds of sound, or (atLeast < 0) is over: everything from `from` on, then 0.3 s of silence
// (more than the 0.1 s that parts two sounds, so the next one stands apart even when Wine's
// output stalled inside this one). A loaded machine delivers the sink's sound late, so the bound
// is generous; an empty Region when the sound never came.
Region wait_for_sound (const std::string& recording, long from, double atLeast = -1.0)
{
    const auto end = GetTickCount64() + 30000;
    for (;;)
    {
        const auto heard = read_recording (recording);
        auto r = next_sound (heard, from, 2);
        if (atLeast < 0 && r.begin >= 0)
            r.end = last_sound (heard, from, 2);
        const bool done = atLeast < 0 ? r.begin >= 0 && r.end + rate * 3 / 10 < (long) heard.size() / 2
                                      : r.begin >= 0 && r.end - r.begin >= (long) (atLeast * rate);
        if (done)
            return r;
        if (GetTickCount64() > end)
            return {};
        Sleep (20);
    }
}
}

int wmain (int argc, wchar_t** argv)
{
    if (argc < 4)
    {
        std::fprintf (stderr, "usage: player_wine_test LIBRARY RECORDING FOLDER\n");
        return 2;
    }
    auto utf8 = [] (const wchar_t* w) { return std::filesystem::path (w).u8string(); };
    const auto libraryPath = native_path (utf8 (argv[1]));
    const auto recording = native_path (utf8 (argv[2]));
    const auto folder = native_path (utf8 (argv[3]));

    Library library (libraryPath);
    check (library.loaded(), "LoadLibraryW (libmp3.dll)");
    if (! library.loaded())
        return 1;
    int found = 0;
    for (auto name : { "Load", "Cleanup", "Play", "Pause", "Stop", "WaitForCompletion", "SetVolume", "GetVolume",
                       "GetDuration", "GetCurrentPosition", "SetPositions" })
        found += library.find (name) != nullptr;
    check (found == 11, "all eleven functions are exported");

    auto load = library.get<int (MP3PLAYER_CALL*) (const wchar_t*)> ("Load");
    auto play = library.get<int (MP3PLAYER_CALL*) (void)> ("Play");
    auto stop = library.get<int (MP3PLAYER_CALL*) (void)> ("Stop");
    auto setVolume = library.get<int (MP3PLAYER_CALL*) (int)> ("SetVolume");
    auto waitForCompletion = library.get<int (MP3PLAYER_CALL*) (int)> ("WaitForCompletion");
    auto cleanup = library.get<int (MP3PLAYER_CALL*) (void)> ("Cleanup");

    // A name outside plain ASCII: the path goes in as UTF-16.
    const auto shortTone = std::filesystem::u8path (folder) / std::filesystem::u8path ("音效 tone.mp3");
    const auto longTone = std::filesystem::u8path (folder) / "long.mp3";
    check (write_file (shortTone.u8string(), mp3_file (tone (rate, 2, 1.0, 1000.0, 0.5), rate, 2))
               && write_file (longTone.u8string(), mp3_file (tone (rate, 2, 5.0, 440.0, 0.5), rate, 2)),
           "test sounds written");

    double longestCall = 0;
    auto timed = [&] (auto&& call) {
        LARGE_INTEGER a, b, f;
        QueryPerformanceFrequency (&f);
        QueryPerformanceCounter (&a);
        call();
        QueryPerformanceCounter (&b);
        longestCall = std::max (longestCall, (double) (b.QuadPart - a.QuadPart) * 1000.0 / (double) f.QuadPart);
    };

    // Each sound is over at the sink (as recorded) before the next one starts.
    long heardUpTo = 0;
    for (int level : { -600, 0, -4000 })
    {
        timed ([&] { stop(); });
        timed ([&] { check (load (shortTone.wstring().c_str()) == 0, "Load (wide path)"); });
        timed ([&] { setVolume (level); });
        timed ([&] { play(); });
        check (waitForCompletion (30000) == 1, "the sound ends");
        const auto r = wait_for_sound (recording, heardUpTo);
        heardUpTo = r.begin >= 0 ? r.end + 1 : heardUpTo;
    }
    stop();
    load (longTone.wstring().c_str());
    setVolume (0);
    play();
    wait_for_sound (recording, heardUpTo, 0.4);   // more than the 0.3 s checked below
    timed ([&] { stop(); });
    check (waitForCompletion (0) == 1, "nothing plays after Stop");
    wait_for_sound (recording, heardUpTo);
    // Nothing plays when the program ends (an open sound output at exit is what the panel
    // never leaves behind either).
    cleanup();
    std::printf ("longest call: %.2f ms\n", longestCall);

    // What the sink heard: three sounds, in order.
    const auto heard = read_recording (recording);
    std::printf ("recorded %.2f s\n", (double) heard.size() / 2 / rate);
    const auto expectedDb = 20.0 * std::log10 (0.5 / std::sqrt (2.0));
    std::vector<Region> sounds;
    for (auto r = next_sound (heard, 0, 2); r.begin >= 0; r = next_sound (heard, r.end + 1, 2))
        sounds.push_back (r);
    std::printf ("%d sounds heard\n", (int) sounds.size());
    check (sounds.size() >= 3, "the sounds reach the sink");
    if (sounds.size() < 3)
        return 1;
    const auto full = sounds[sounds.size() - 3], quiet = sounds[sounds.size() - 2], stopped = sounds.back();
    auto seconds = [] (const Region& r) { return r.begin < 0 ? 0.0 : (double) (r.end - r.begin) / rate; };
    auto db = [&] (const Region& r) {
        const auto len = (size_t) (r.end - r.begin);
        return level_db (heard.data() + 2 * (size_t) (r.begin + (long) len / 4), len / 2, 2, 0);
    };
    std::printf ("heard: %.2f s, %.2f s, %.2f s\n", seconds (full), seconds (quiet), seconds (stopped));
    check (std::fabs (seconds (full) - 1.0) < 0.1, "the tone arrives whole through waveOut and winepulse");
    if (seconds (full) > 0.5)
    {
        std::printf ("level 0: %.2f dBFS (file %.2f)\n", db (full), expectedDb);
        check (std::fabs (db (full) - expectedDb) < 1.5, "level 0 plays at full level");
        check (std::fabs (crossings_per_second (heard.data() + 2 * (size_t) full.begin, (size_t) (full.end - full.begin), 2, 0, rate)
                          - 2000.0) < 60.0, "at 1 kHz");
    }
    check (std::fabs (seconds (quiet) - 1.0) < 0.1, "the quiet tone arrives");
    if (seconds (quiet) > 0.5)
    {
        std::printf ("level -4000: %.2f dB below level 0\n", db (full) - db (quiet));
        check (std::fabs (db (full) - db (quiet) - 40.0) < 2.0, "level -4000 is 40 dB lower");
    }
    check (seconds (stopped) > 0.3 && seconds (stopped) < 2.5, "Stop ends a long sound early (of 5 s)");
    return failures == 0 ? 0 : 1;
}
