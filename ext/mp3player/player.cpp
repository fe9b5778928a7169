#include "player.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace mp3player
{
namespace
{
    // Frames decoded and written at a time: the player looks at new calls between them.
    const long chunkFrames = 512;
    // Silence written after a sound, so that outputs which start only with enough queued
    // (PulseAudio) play a short sound's end too. A new call interrupts it.
    const int tailMilliseconds = 250;
    // An idle player thread closes the output and ends after this long.
    const int idleMilliseconds = 10000;

    struct Hold
    {
        explicit Hold (Monitor& m) : monitor (m) { monitor.lock(); }
        ~Hold() { monitor.unlock(); }
        Monitor& monitor;
    };

    // Scales with a linear ramp from one gain to another, so a volume change does not click.
    void apply_gain (std::int16_t* samples, long frames, float from, float to)
    {
        if (from == 1.0f && to == 1.0f)
            return;
        for (long i = 0; i < frames; ++i)
        {
            const float g = from + (to - from) * (float) (i + 1) / (float) frames;
            for (int c = 0; c < 2; ++c)
            {
                auto& s = samples[2 * i + c];
                s = (std::int16_t) std::lrint (std::max (-32768.0f, std::min (32767.0f, s * g)));
            }
        }
    }
}

#ifdef _WIN32
void Monitor::lock()           { AcquireSRWLockExclusive (&srw); }
void Monitor::unlock()         { ReleaseSRWLockExclusive (&srw); }
void Monitor::notifyAll()      { WakeAllConditionVariable (&condition); }
void Monitor::wait (int ms)    { SleepConditionVariableSRW (&condition, &srw, ms < 0 ? INFINITE : (DWORD) ms, 0); }
#else
void Monitor::lock()           { mutex.lock(); }
void Monitor::unlock()         { mutex.unlock(); }
void Monitor::notifyAll()      { condition.notify_all(); }
void Monitor::wait (int ms)
{
    std::unique_lock<std::mutex> held (mutex, std::adopt_lock);
    if (ms < 0)
        condition.wait (held);
    else
        condition.wait_for (held, std::chrono::milliseconds (ms));
    held.release();
}
#endif

float Player::gain_of_level (int level)
{
    if (level <= -10000)
        return 0.0f;
    if (level >= 0)
        return 1.0f;
    return (float) std::pow (10.0, level / 2000.0);
}

Player::~Player()
{
    cleanup();
}

int Player::load (const PathChar* path)
{
    // Opened here, on the caller's thread: a local file's first frame takes well under a
    // millisecond, and the result is known at once.
    auto sound = SoundFile::open (path);
    const bool loaded = sound != nullptr;
    std::unique_ptr<SoundFile> replaced;
    {
        Hold hold (monitor);
        replaced = std::move (pending);
        haveSound = sound != nullptr;
        soundRate = sound ? sound->rate() : 0;
        lengthFrames = sound ? sound->lengthFrames() : -1;
        positionFrames = 0;
        pending = std::move (sound);
        ++loadSerial;
        want = Want::stopped;   // the sound that played before ends now
        rewind = false;
        seekFrame = stopFrame = -1;
        monitor.notifyAll();
    }
    return loaded ? 0 : -1;
}

int Player::play()
{
    Hold hold (monitor);
    if (! haveSound)
        return -1;
    // The player thread is not inside the output unless it is sounding.
    if (! sounding)
        output.open();
    want = Want::playing;
    const bool ok = ensureThread();
    monitor.notifyAll();
    return ok ? 0 : -1;
}

int Player::pause()
{
    Hold hold (monitor);
    if (want == Want::playing)
        want = Want::paused;
    monitor.notifyAll();
    return haveSound ? 0 : -1;
}

int Player::stop()
{
    Hold hold (monitor);
    if (haveSound)
    {
        want = Want::stopped;
        rewind = true;   // the next Play starts from the beginning
        positionFrames = 0;
    }
    monitor.notifyAll();
    return 0;
}

int Player::waitForCompletion (int timeoutMs)
{
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::milliseconds (std::max (0, timeoutMs));
    Hold hold (monitor);
    while (want == Want::playing)
    {
        if (timeoutMs < 0)
        {
            monitor.wait (-1);
            continue;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (end - clock::now()).count();
        if (left <= 0)
            return 0;
        monitor.wait ((int) left);
    }
    return 1;
}

int Player::setVolume (int newLevel)
{
    level = std::max (-10000, std::min (0, newLevel));
    return 0;
}

std::int64_t Player::durationMs()
{
    Hold hold (monitor);
    return haveSound && lengthFrames >= 0 && soundRate > 0 ? lengthFrames * 1000 / soundRate : -1;
}

std::int64_t Player::positionMs()
{
    Hold hold (monitor);
    return haveSound && soundRate > 0 ? positionFrames * 1000 / soundRate : 0;
}

int Player::setPositions (std::int64_t currentMs, std::int64_t stopMs)
{
    Hold hold (monitor);
    if (! haveSound)
        return -1;
    if (currentMs >= 0)
    {
        seekFrame = currentMs * soundRate / 1000;
        positionFrames = seekFrame;
    }
    stopFrame = stopMs < 0 ? -1 : stopMs * soundRate / 1000;
    monitor.notifyAll();
    return 0;
}

void Player::cleanup()
{
    Hold hold (monitor);
    want = Want::stopped;
    quit = true;
    monitor.notifyAll();
    // The thread finishes its chunk, closes the output and says so.
    for (int waited = 0; threadAlive && waited < 5000; waited += 50)
        monitor.wait (50);
    quit = false;
    pending.reset();
    haveSound = false;
    ++loadSerial;
    if (threadAlive)
    {
        // Stuck in the sound system: leave it what it uses.
#ifndef _WIN32
        thread.detach();
#endif
        return;
    }
#ifndef _WIN32
    if (thread.joinable())
    {
        monitor.unlock();
        thread.join();
        monitor.lock();
    }
#endif
    output.close();
}

bool Player::ensureThread()
{
    if (threadAlive)
        return true;
#ifdef _WIN32
    // The thread holds the library loaded while it runs and unloads it as it ends, so the
    // library is never unmapped under it.
    HMODULE self = nullptr;
    if (! GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, (LPCWSTR) &Player::threadMain, &self))
        return false;
    threadAlive = true;
    const auto handle = CreateThread (nullptr, 0, &Player::threadMain, this, 0, nullptr);
    if (handle == nullptr)
    {
        threadAlive = false;
        FreeLibrary (self);
        return false;
    }
    CloseHandle (handle);
#else
    if (thread.joinable())
        thread.join();   // one that ended while idle
    threadAlive = true;
    try
    {
        thread = std::thread ([this] { run(); });
    }
    catch (...)
    {
        threadAlive = false;
        return false;
    }
#endif
    return true;
}

#ifdef _WIN32
DWORD WINAPI Player::threadMain (void* self)
{
    ((Player*) self)->run();
    HMODULE module = nullptr;
    GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                        (LPCWSTR) &Player::threadMain, &module);
    FreeLibraryAndExitThread (module, 0);
    return 0;
}
#endif

void Player::run()
{
    std::unique_ptr<SoundFile> sound;
    std::vector<std::int16_t> chunk ((size_t) chunkFrames * 2);
    std::uint64_t seenLoad = 0;
    float gain = gain_of_level (level);
    long tailFrames = 0;
    int idle = 0;

    Hold hold (monitor);
    while (! quit)
    {
        if (seenLoad != loadSerial)
        {
            seenLoad = loadSerial;
            auto next = std::move (pending);
            sounding = false;
            tailFrames = 0;
            monitor.unlock();
            output.drop();
            sound = std::move (next);
            monitor.lock();
            monitor.notifyAll();
            continue;
        }

        if (sound != nullptr && (rewind || seekFrame >= 0))
        {
            const auto to = rewind ? 0 : seekFrame;
            rewind = false;
            seekFrame = -1;
            tailFrames = 0;
            monitor.unlock();
            if (sounding)
                output.drop();
            sound->seekFrames (to);
            monitor.lock();
            continue;
        }

        if (want == Want::playing && sound != nullptr)
        {
            idle = 0;
            const float target = gain_of_level (level);
            if (! sounding)
                gain = target;   // a sound starts at its level; only changes while it plays are ramped
            sounding = true;
            const auto stopAt = stopFrame;
            monitor.unlock();

            long frames = 0;
            if (! sound->ended() && (stopAt < 0 || sound->positionFrames() < stopAt))
            {
                auto wanted = chunkFrames;
                if (stopAt >= 0)
                    wanted = (long) std::min<std::int64_t> (wanted, stopAt - sound->positionFrames());
                frames = sound->decode (chunk.data(), wanted);
                if (frames > 0)
                    tailFrames = sound->rate() * tailMilliseconds / 1000;
                apply_gain (chunk.data(), frames, gain, target);
                gain = target;
            }
            if (frames == 0 && tailFrames > 0)
            {
                frames = std::min (tailFrames, chunkFrames);
                std::fill (chunk.begin(), chunk.begin() + frames * 2, (std::int16_t) 0);
                tailFrames -= frames;
            }
            const bool played = frames > 0 && output.play (chunk.data(), (size_t) frames, sound->rate());

            monitor.lock();
            positionFrames = sound->positionFrames();
            if (! played && want == Want::playing)
            {
                // Over (or no output to play to): the next Play starts again from the start.
                want = Want::stopped;
                rewind = true;
                sounding = false;
                tailFrames = 0;
                monitor.notifyAll();
            }
            continue;
        }

        if (sounding)
        {
            // Stopped or paused: what is queued is dropped at once.
            sounding = false;
            tailFrames = 0;
            monitor.unlock();
            output.drop();
            monitor.lock();
            monitor.notifyAll();
            continue;
        }

        if (idle >= idleMilliseconds)
            break;
        const auto before = std::chrono::steady_clock::now();
        monitor.wait (idleMilliseconds - idle);
        idle += (int) std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - before).count();
    }

    // Ending: the device closes here; the output itself stays for the next thread (or cleanup).
    monitor.unlock();
    output.stopDevice();
    monitor.lock();
    // The current sound stays loaded for the next thread (unless a newer one was loaded).
    if (seenLoad == loadSerial && pending == nullptr && ! quit)
    {
        pending = std::move (sound);
        rewind = rewind || want != Want::paused;
    }
    monitor.unlock();
    sound.reset();
    monitor.lock();
    sounding = false;
    threadAlive = false;
    monitor.notifyAll();
}

#ifdef _WIN32
namespace
{
    Player* volatile instance = nullptr;
}

// Never destroyed by the runtime's exit code (the player thread may have been ended by
// then): exports.cpp releases it when the library is unloaded.
Player& the_player()
{
    if (instance == nullptr)
    {
        auto* made = new Player();
        if (InterlockedCompareExchangePointer ((void* volatile*) &instance, made, nullptr) != nullptr)
            delete made;
    }
    return *instance;
}

void destroy_player_at_unload()
{
    if (auto* p = (Player*) InterlockedExchangePointer ((void* volatile*) &instance, nullptr))
    {
        delete p;   // the player thread is gone: it holds the library loaded while it runs
    }
}
#else
Player& the_player()
{
    static Player player;   // ended (thread joined) when the library is unloaded
    return player;
}
#endif
}
