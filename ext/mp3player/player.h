#pragma once
// The player behind the exported functions: one current sound, played on a thread of its
// own so that every call returns at once (the panel calls them inside a keyboard hook).
// Calls may come from any thread; they only change the wanted state under a lock and wake
// the player thread, which does all decoding and output.
#include "audio_output.h"
#include "sound_file.h"
#include <atomic>
#include <cstdint>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace mp3player
{
// A lock with one condition to wait on.
class Monitor
{
public:
    void lock();
    void unlock();
    void wait (int milliseconds);   // lock held; returns on a notification or after the time
    void notifyAll();

private:
#ifdef _WIN32
    SRWLOCK srw = SRWLOCK_INIT;
    CONDITION_VARIABLE condition = CONDITION_VARIABLE_INIT;
#else
    std::mutex mutex;
    std::condition_variable condition;
#endif
};

class Player
{
public:
    ~Player();

    int load (const PathChar* path);   // 0, or -1 when the file is not a playable MP3
    int play();
    int pause();
    int stop();
    int waitForCompletion (int timeoutMs);   // 1 when not playing, 0 when the time ran out
    int setVolume (int level);
    int getVolume() const { return level.load(); }
    std::int64_t durationMs();
    std::int64_t positionMs();
    int setPositions (std::int64_t currentMs, std::int64_t stopMs);

    // Stops, ends the player thread (waiting for it briefly) and closes the sound and output.
    void cleanup();

    // Level -10000..0 in hundredths of a decibel; -10000 is silence.
    static float gain_of_level (int level);

private:
    enum class Want { stopped, playing, paused };

    Monitor monitor;
    std::unique_ptr<SoundFile> pending;   // loaded, not yet taken by the player thread
    std::uint64_t loadSerial = 0;
    bool haveSound = false;
    long soundRate = 0;
    std::int64_t lengthFrames = -1, positionFrames = 0;
    Want want = Want::stopped;
    bool rewind = false;
    std::int64_t seekFrame = -1, stopFrame = -1;
    bool quit = false;
    bool threadAlive = false;
    bool sounding = false;
    std::atomic<int> level { 0 };
    // Used by the player thread while it runs. Deleted only on a caller's thread: on Linux
    // that may unload an output module, which must not wait on a library being unloaded.
    AudioOutput output;

#ifdef _WIN32
    static DWORD WINAPI threadMain (void* self);
#else
    std::thread thread;
#endif
    bool ensureThread();   // lock held
    void run();
};

Player& the_player();
#ifdef _WIN32
void destroy_player_at_unload();   // DllMain, when the library is freed (not at process exit)
#endif
}
