// The player library through its exported functions, loaded by path as the panel loads it,
// playing into a sink of the test's own in the private sound server (tools/pulse-fixture.sh):
// the sink's monitor is what a user would hear. Levels, Stop, Load replacing a sound, bad
// files, call times, positions, unloading while playing.
#include "mp3_test_support.h"
#include "mp3player.h"
#include "simaudio.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <dirent.h>
#include <thread>

using namespace mp3test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace
{
const int rate = 44100;

struct Player
{
    explicit Player (const std::string& path = MP3PLAYER_LIBRARY) : library (path) {}
    Library library;
    using Int = int (MP3PLAYER_CALL*) (void);
    int (MP3PLAYER_CALL* load) (const wchar_t*) = library.get<int (MP3PLAYER_CALL*) (const wchar_t*)> ("Load");
    Int cleanup = library.get<Int> ("Cleanup");
    Int play = library.get<Int> ("Play");
    Int pause = library.get<Int> ("Pause");
    Int stop = library.get<Int> ("Stop");
    int (MP3PLAYER_CALL* waitForCompletion) (int) = library.get<int (MP3PLAYER_CALL*) (int)> ("WaitForCompletion");
    int (MP3PLAYER_CALL* setVolume) (int) = library.get<int (MP3PLAYER_CALL*) (int)> ("SetVolume");
    Int getVolume = library.get<Int> ("GetVolume");
    long long (MP3PLAYER_CALL* getDuration) (void) = library.get<long long (MP3PLAYER_CALL*) (void)> ("GetDuration");
    long long (MP3PLAYER_CALL* getPosition) (void) = library.get<long long (MP3PLAYER_CALL*) (void)> ("GetCurrentPosition");
    int (MP3PLAYER_CALL* setPositions) (long long, long long) = library.get<int (MP3PLAYER_CALL*) (long long, long long)> ("SetPositions");

    bool complete() const
    {
        return load && cleanup && play && pause && stop && waitForCompletion && setVolume && getVolume && getDuration
               && getPosition && setPositions;
    }
};

// UTF-8 to the wide text the panel passes (UTF-32 wchar_t here).
std::wstring wide (const std::string& utf8)
{
    std::wstring out;
    for (size_t i = 0; i < utf8.size();)
    {
        const auto c = (unsigned char) utf8[i];
        const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        std::uint32_t v = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + (size_t) k < utf8.size(); ++k)
            v = (v << 6) | ((unsigned char) utf8[i + (size_t) k] & 0x3F);
        out += (wchar_t) v;
        i += (size_t) extra + 1;
    }
    return out;
}

int thread_count()
{
    int n = 0;
    if (auto* dir = opendir ("/proc/self/task"))
    {
        while (auto* e = readdir (dir))
            n += e->d_name[0] != '.';
        closedir (dir);
    }
    return n;
}

// Waits for a condition that the player thread brings about soon (bounded generously: a
// loaded machine takes its time).
template <typename Condition>
bool eventually (Condition condition, std::chrono::milliseconds limit = 20000ms)
{
    const auto end = Clock::now() + limit;
    while (! condition())
    {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for (5ms);
    }
    return true;
}

// One frame is "sound" when either channel is louder than this.
bool audible (const Samples& s, size_t frame, int threshold) { return std::abs (s[2 * frame]) > threshold || std::abs (s[2 * frame + 1]) > threshold; }

long first_audible (const Samples& s, size_t from = 0, int threshold = 8)
{
    for (size_t f = from; f < s.size() / 2; ++f)
        if (audible (s, f, threshold))
            return (long) f;
    return -1;
}

long last_audible (const Samples& s, int threshold = 8)
{
    for (size_t f = s.size() / 2; f-- > 0;)
        if (audible (s, f, threshold))
            return (long) f;
    return -1;
}

// How much sound there is, in seconds: the span from the first sound to the last without
// its quiet stretches of 10 ms or more, so that gaps where a loaded machine let the sink run
// dry count for nothing.
double audible_seconds (const Samples& s)
{
    const long gap = rate / 100;
    long frames = 0, previous = -1;
    for (long f = 0; f < (long) s.size() / 2; ++f)
        if (audible (s, (size_t) f, 8))
        {
            frames += previous >= 0 && f - previous < gap ? f - previous : 1;
            previous = f;
        }
    return frames / (double) rate;
}

// Each test plays into a sink of its own, so tests running side by side never hear each other.
class PlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! simaudio::sound_server_reachable())
            GTEST_SKIP() << "no sound server (run under tools/pulse-fixture.sh)";
        endpoints = std::make_unique<simaudio::SimulatedEndpoints> ("MP3PLAYER", rate, 2);
        ASSERT_TRUE (endpoints->active());
        // The library plays to the default output; this process's default is our sink.
        setenv ("PULSE_SINK", endpoints->speakersSinkName().c_str(), 1);
        ASSERT_TRUE (endpoints->startListening());
        player = std::make_unique<Player>();
        ASSERT_TRUE (player->complete());
    }

    void TearDown() override
    {
        player.reset();
        endpoints.reset();
    }

    std::string toneFile (const std::string& name, double seconds, double hz, double amplitude = 0.5)
    {
        const auto path = folder.path (name);
        EXPECT_TRUE (write_file (path, mp3_file (tone (rate, 2, seconds, hz, amplitude), rate, 2)));
        return path;
    }

    int load (const std::string& path) { return player->load (wide (path).c_str()); }

    // Waits (bounded) until the sink has heard something, then returns where it began.
    long waitForSound (long from = 0, std::chrono::milliseconds limit = 20000ms)
    {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end)
        {
            const auto heard = endpoints->heard();
            const auto at = first_audible (heard, (size_t) from);
            if (at >= 0 && (long) heard.size() / 2 > at + rate / 20)
                return at;
            std::this_thread::sleep_for (10ms);
        }
        return -1;
    }

    // What the sink hears over the next `span` of its own time line (the monitor's samples,
    // which a loaded machine delivers late but never skips).
    Samples heardFor (std::chrono::milliseconds span)
    {
        const auto frames = (size_t) (rate * span.count() / 1000);
        const auto from = endpoints->heard().size() / 2;
        EXPECT_TRUE (eventually ([&] { return endpoints->heard().size() / 2 >= from + frames; }))
            << "the sink's monitor stopped delivering";
        return endpoints->heard();
    }

    // Lets the server's queue play out after the library says the sound is over: `settle` of
    // the sink's time line later, and until the last `settle` of it was silent.
    Samples heardAfterEnd (std::chrono::milliseconds settle = 300ms)
    {
        EXPECT_EQ (player->waitForCompletion (30000), 1);
        auto heard = heardFor (settle);
        const auto settleFrames = (long) (rate * settle.count() / 1000);
        EXPECT_TRUE (eventually ([&] {
            heard = endpoints->heard();
            return last_audible (heard) < (long) heard.size() / 2 - settleFrames;
        })) << "still sounding after the end";
        return heard;
    }

    TempFolder folder;
    std::unique_ptr<simaudio::SimulatedEndpoints> endpoints;
    std::unique_ptr<Player> player;
};

// The pad sends -10000 for a pad volume of 0, else volume * 4 - 4000; the library plays the
// level in hundredths of a decibel.
struct VolumeCase
{
    int padVolume, level;
    double expectedDb;   // relative to the file; -inf: nothing at all
};

void PrintTo (const VolumeCase& c, std::ostream* os) { *os << "pad volume " << c.padVolume << ", level " << c.level; }

class PlayerVolume : public PlayerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P (PlayerVolume, LevelAtTheSink)
{
    const auto c = GetParam();
    if (c.padVolume >= 0)
        ASSERT_EQ (c.level, c.padVolume == 0 ? -10000 : c.padVolume * 4 - 4000);
    const auto path = toneFile ("tone.mp3", 0.8, 1000.0);

    // The pad's order of calls.
    player->stop();
    ASSERT_EQ (load (path), 0);
    player->setVolume (c.level);
    player->play();
    const auto heard = heardAfterEnd();
    const auto fileLevel = level_db (tone (rate, 2, 0.8, 1000.0, 0.5).data(), (size_t) (0.8 * rate), 2, 0);

    if (std::isinf (c.expectedDb))
    {
        EXPECT_EQ (last_audible (heard, 0), -1) << "-10000 is silence";
        return;
    }
    const auto begin = first_audible (heard, 0, 0), end = last_audible (heard, 0);
    ASSERT_GE (begin, 0) << "nothing heard";
    ASSERT_GT (end - begin, rate / 2) << "the sound is shorter than the file";
    const auto middle = (size_t) (begin + (end - begin) / 4), count = (size_t) ((end - begin) / 2);
    const auto heardDb = level_db (heard.data() + 2 * middle, count, 2, 0) - fileLevel;
    std::printf ("[ level %d ] heard %.2f dB (expected %.2f dB)\n", c.level, heardDb, c.expectedDb);
    EXPECT_NEAR (heardDb, c.expectedDb, 1.0);
}

INSTANTIATE_TEST_SUITE_P (Levels, PlayerVolume,
                          ::testing::Values (VolumeCase { 0, -10000, -INFINITY }, VolumeCase { 1, -3996, -39.96 },
                                             VolumeCase { 300, -2800, -28.0 }, VolumeCase { 1000, 0, 0.0 },
                                             VolumeCase { -1, -4000, -40.0 }, VolumeCase { -1, -600, -6.0 }),
                          [] (const auto& info) { return "level" + std::to_string (-info.param.level); });

TEST_F (PlayerTest, StopIsSilentAtOnce)
{
    ASSERT_EQ (load (toneFile ("long.mp3", 4.0, 440.0)), 0);
    player->play();
    ASSERT_GE (waitForSound(), 0);
    std::this_thread::sleep_for (200ms);

    const auto heardAtStop = (long) endpoints->heard().size() / 2;
    const auto before = Clock::now();
    player->stop();
    const auto callTime = Clock::now() - before;
    const auto heard = heardFor (600ms);

    // What the monitor still heard after the call: the stop itself plus the monitor's own
    // delay (about 10 ms). Measured, and held to a bound that leaves room for a loaded machine.
    const auto lastSound = last_audible (heard);
    const double afterStopMs = (lastSound - heardAtStop) * 1000.0 / rate;
    std::printf ("[ Stop ] call %.2f ms; sound heard until %.1f ms after the call\n",
                 std::chrono::duration<double, std::milli> (callTime).count(), afterStopMs);
    EXPECT_LT (afterStopMs, 250.0);
    EXPECT_LT (lastSound, (long) heard.size() / 2 - rate / 4) << "silent afterwards";
    EXPECT_EQ (player->waitForCompletion (0), 1);
}

TEST_F (PlayerTest, LoadReplacesAPlayingSound)
{
    const auto first = toneFile ("first.mp3", 4.0, 440.0);
    const auto second = toneFile ("second.mp3", 0.6, 1000.0);
    ASSERT_EQ (load (first), 0);
    player->play();
    ASSERT_GE (waitForSound(), 0);

    // Load alone ends the first sound.
    ASSERT_EQ (load (second), 0);
    auto heard = heardFor (500ms);
    const long quietFrom = (long) heard.size() / 2 - rate / 5;
    EXPECT_LT (last_audible (heard), quietFrom) << "the first sound still plays after Load";

    const long playFrom = (long) heard.size() / 2;
    player->play();
    heard = heardAfterEnd (500ms);
    const auto begin = first_audible (heard, (size_t) playFrom);
    const auto end = last_audible (heard);
    ASSERT_GE (begin, 0);
    const auto count = (size_t) (end - begin);
    EXPECT_NEAR (count, 0.6 * rate, 0.1 * rate) << "the second sound, whole, and nothing of the first after it";
    EXPECT_NEAR (crossings_per_second (heard.data() + 2 * begin, count, 2, 0, rate), 2000.0, 60.0) << "1 kHz";
}

TEST_F (PlayerTest, PadOrderWhileASoundPlays)
{
    ASSERT_EQ (load (toneFile ("first.mp3", 4.0, 440.0)), 0);
    player->play();
    ASSERT_GE (waitForSound(), 0);
    const auto second = toneFile ("second.mp3", 0.5, 1000.0);
    const long from = (long) endpoints->heard().size() / 2;
    player->stop();
    ASSERT_EQ (load (second), 0);
    player->setVolume (0);
    player->play();
    const auto heard = heardAfterEnd (500ms);
    // After the switch only the 1 kHz sound is heard, once.
    const auto end = last_audible (heard);
    const auto begin = end - (long) (0.4 * rate);
    ASSERT_GT (begin, from);
    EXPECT_NEAR (crossings_per_second (heard.data() + 2 * begin, (size_t) (end - begin), 2, 0, rate), 2000.0, 60.0);
}

TEST_F (PlayerTest, ANewSoundStartsAtItsOwnLevel)
{
    // A loud sound, then the pad's calls for a quiet one: no burst of the old level at its start.
    const auto path = toneFile ("tone.mp3", 0.5, 1000.0);
    ASSERT_EQ (load (path), 0);
    player->setVolume (0);
    player->play();
    auto heard = heardAfterEnd();
    const long from = (long) heard.size() / 2;

    player->stop();
    ASSERT_EQ (load (path), 0);
    player->setVolume (-4000);
    player->play();
    heard = heardAfterEnd();
    int peak = 0;
    for (size_t i = 2 * (size_t) from; i < heard.size(); ++i)
        peak = std::max (peak, std::abs ((int) heard[i]));
    // The tone's peak is half of full scale; 40 dB below that is about 164.
    EXPECT_GT (peak, 100);
    EXPECT_LT (peak, 250) << "the quiet sound began at the previous level";
}

struct BadFile
{
    const char* name;
    std::function<Bytes (const Bytes& goodMp3)> make;
    double maxSeconds;   // how much may be heard (the intact part of a damaged file)
};

void PrintTo (const BadFile& c, std::ostream* os) { *os << c.name; }

class PlayerBadFiles : public PlayerTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P (PlayerBadFiles, SilentAndHarmless)
{
    const auto& c = GetParam();
    const auto good = mp3_file (tone (rate, 2, 1.0, 440.0, 0.5), rate, 2);
    const auto path = folder.path (std::string ("bad ") + c.name + ".mp3");
    if (std::string (c.name) == "a folder")
        std::filesystem::create_directory (path);
    else if (std::string (c.name) != "missing")
        ASSERT_TRUE (write_file (path, c.make (good)));

    load (path);
    player->setVolume (0);
    player->play();
    const auto heard = heardAfterEnd();

    EXPECT_LE (audible_seconds (heard), c.maxSeconds) << c.name;

    // Still working: a good file plays afterwards.
    const auto goodPath = folder.path ("good.mp3");
    ASSERT_TRUE (write_file (goodPath, good));
    const long from = (long) heard.size() / 2;
    ASSERT_EQ (load (goodPath), 0);
    player->play();
    EXPECT_GE (waitForSound (from), 0) << "a good file plays after " << c.name;
    player->stop();
    load ("");
    EXPECT_TRUE (eventually ([&] { return open_files_under (folder.folder()) == 0; })) << "no sound file left open";
}

Bytes wav_bytes (const Bytes&) { return wav_file (tone (rate, 2, 1.0, 440.0, 0.5), rate, 2); }

INSTANTIATE_TEST_SUITE_P (
    Files, PlayerBadFiles,
    ::testing::Values (BadFile { "empty", [] (const Bytes&) { return Bytes(); }, 0.0 },
                       BadFile { "truncated in the first frames", [] (const Bytes& g) { return Bytes (g.begin(), g.begin() + 300); }, 0.0 },
                       BadFile { "truncated halfway", [] (const Bytes& g) { return Bytes (g.begin(), g.begin() + (long) g.size() / 2); }, 0.6 },
                       BadFile { "damaged in the middle",
                                 [] (const Bytes& g) {
                                     Bytes b = g;
                                     std::fill (b.begin() + (long) b.size() / 3, b.begin() + (long) b.size() / 3 + 600, (unsigned char) 0x55);
                                     return b;
                                 },
                                 0.45 },
                       BadFile { "a WAV file", wav_bytes, 0.0 },
                       BadFile { "random bytes",
                                 [] (const Bytes&) {
                                     Bytes b (40000);
                                     std::uint32_t x = 12345;
                                     for (auto& v : b)
                                         v = (unsigned char) ((x = x * 1664525u + 1013904223u) >> 24);
                                     return b;
                                 },
                                 0.0 },
                       BadFile { "text", [] (const Bytes&) { return Bytes (5000, 'a'); }, 0.0 },
                       BadFile { "missing", [] (const Bytes&) { return Bytes(); }, 0.0 },
                       BadFile { "a folder", [] (const Bytes&) { return Bytes(); }, 0.0 }),
    [] (const auto& info) {
        std::string n;
        for (const char* p = info.param.name; *p; ++p)
            if (std::isalnum ((unsigned char) *p))
                n += *p;
        return n;
    });

// How long the calls take is a figure of the sound pad's benchmark (tools/bench/soundpad.sh).
TEST_F (PlayerTest, RepeatedCallsLeaveItPlaying)
{
    const auto a = toneFile ("a.mp3", 2.0, 440.0), b = toneFile ("b.mp3", 2.0, 660.0);
    double longest = 0;
    for (int i = 0; i < 40; ++i)
    {
        const auto start = Clock::now();
        player->stop();
        load (i % 2 ? a : b);
        player->setVolume (-(i * 100));
        player->play();
        longest = std::max (longest, std::chrono::duration<double, std::milli> (Clock::now() - start).count());
        std::this_thread::sleep_for (20ms);
    }
    std::printf ("[ calls ] longest Stop+Load+SetVolume+Play: %.2f ms\n", longest);
    EXPECT_GE (waitForSound(), 0);
}

TEST_F (PlayerTest, DurationPositionPauseAndVolume)
{
    EXPECT_EQ (player->play(), -1) << "nothing loaded";
    EXPECT_EQ (player->getDuration(), -1);
    ASSERT_EQ (load (toneFile ("one second.mp3", 1.0, 440.0)), 0);
    EXPECT_NEAR ((double) player->getDuration(), 1000.0, 30.0);

    player->setVolume (5);
    EXPECT_EQ (player->getVolume(), 0);
    player->setVolume (-20000);
    EXPECT_EQ (player->getVolume(), -10000);
    player->setVolume (-1234);
    EXPECT_EQ (player->getVolume(), -1234);
    player->setVolume (0);

    // From the middle: about half the sound.
    ASSERT_EQ (player->setPositions (500, -1), 0);
    const long from = (long) endpoints->heard().size() / 2;
    player->play();
    auto heard = heardAfterEnd (400ms);
    const auto begin = first_audible (heard, (size_t) from), end = last_audible (heard);
    EXPECT_NEAR ((end - begin) / (double) rate, 0.5, 0.08);

    // Pause is silent and Play goes on from there.
    player->stop();
    player->play();
    ASSERT_GE (waitForSound ((long) heard.size() / 2), 0);
    player->pause();
    EXPECT_EQ (player->waitForCompletion (1000), 1);
    const auto pausedAt = player->getPosition();
    EXPECT_GT (pausedAt, 0);
    EXPECT_LT (pausedAt, 1000);
    heard = heardFor (400ms);
    EXPECT_LT (last_audible (heard), (long) heard.size() / 2 - rate / 5) << "paused is silent";
    player->play();
    EXPECT_GE (waitForSound ((long) heard.size() / 2), 0);
    EXPECT_EQ (player->waitForCompletion (5000), 1);
}

TEST_F (PlayerTest, WidePathWithChineseName)
{
    ASSERT_EQ (load (toneFile ("音效 测试.mp3", 0.5, 440.0)), 0);
    player->play();
    EXPECT_GE (waitForSound(), 0);
}

TEST_F (PlayerTest, CallsFromTwoThreadsWhileItPlays)
{
    const auto a = toneFile ("a.mp3", 0.3, 440.0), b = toneFile ("b.mp3", 0.3, 660.0);
    std::atomic<bool> done { false };
    std::thread other ([&] {
        while (! done)
        {
            player->setVolume (-(std::rand() % 3000));
            player->getPosition();
            player->getDuration();
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < 200; ++i)
    {
        player->stop();
        load (i % 3 == 0 ? "" : (i % 2 ? a : b));
        player->play();
        if (i % 7 == 0)
            player->pause();
        std::this_thread::sleep_for (std::chrono::milliseconds (i % 5));
    }
    done = true;
    other.join();
    player->setVolume (0);
    const long from = (long) endpoints->heard().size() / 2;
    ASSERT_EQ (load (a), 0);
    player->play();
    EXPECT_GE (waitForSound (from), 0) << "still plays after the storm";
}

TEST_F (PlayerTest, UnloadWhilePlaying)
{
    const auto path = toneFile ("long.mp3", 6.0, 440.0);
    const int threadsBefore = thread_count();
    ASSERT_EQ (load (path), 0);
    player->play();
    ASSERT_GE (waitForSound(), 0);
    player.reset();   // dlclose while the sound plays

    // Half a second of the sink's time line later, and until a fifth of a second was quiet,
    // far less than the file has been heard: the sound ended with the library.
    auto heard = heardFor (500ms);
    EXPECT_TRUE (eventually ([&] {
        heard = endpoints->heard();
        return last_audible (heard) < (long) heard.size() / 2 - rate / 5;
    })) << "still sounding after the library was unloaded";
    EXPECT_LT (audible_seconds (heard), 2.0) << "the sound ends with the library";
    EXPECT_TRUE (eventually ([&] { return thread_count() == threadsBefore; }))
        << "the player thread and the sound system's ended: " << thread_count() << " threads, " << threadsBefore << " before";
    EXPECT_TRUE (eventually ([&] { return open_files_under (folder.folder()) == 0; }));

    player = std::make_unique<Player>();
    ASSERT_TRUE (player->complete());
    const long from = (long) heard.size() / 2;
    ASSERT_EQ (load (path), 0);
    player->play();
    EXPECT_GE (waitForSound (from), 0) << "plays again after a new load of the library";
}

TEST_F (PlayerTest, CleanupEndsTheThreadAndClosesEverything)
{
    const int threadsBefore = thread_count();
    ASSERT_EQ (load (toneFile ("a.mp3", 2.0, 440.0)), 0);
    player->play();
    ASSERT_GE (waitForSound(), 0);
    player->cleanup();
    EXPECT_EQ (thread_count(), threadsBefore);
    EXPECT_TRUE (eventually ([&] { return open_files_under (folder.folder()) == 0; }));
    EXPECT_EQ (player->play(), -1) << "Cleanup unloads the sound";
}
}
