// The tarvoAudioAsio stand-in driver: two inputs and two outputs of a sound card that
// delivers a chosen signal and keeps what the host sends back. Its audio thread allocates
// nothing and takes no lock once started: buffers are made by start(), the capture's
// storage when the module loads, and the thread meets the test controls through atomics.
#include "driver.h"
#include "test_controls.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#include <tlhelp32.h>
#else
#include "machine_registry.h"
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>
#endif

namespace tarvo_asio
{
    namespace
    {
        constexpr int numInputs = 2, numOutputs = 2;
        constexpr int smallestBlock = 32, largestBlock = 1024, preferredBlock = 256;
        constexpr int maxCaptureFrames = 65536;

        std::atomic<int> liveObjects { 0 }, serverLocks { 0 };

        //========================================================================== test controls
        enum class SignalKind
        {
            silence,
            tone,
            ramp
        };
        struct Signal
        {
            std::atomic<int> kind { (int) SignalKind::tone };
            std::atomic<double> frequency { 440.0 }, amplitude { 0.25 };
        };
        Signal inputSignal;
        std::atomic<double> externalClock { 0.0 };
        std::atomic<std::int64_t> blocksRun { 0 }, threadCpuNs { 0 }, lateBlocks { 0 };

        // The capture: armed by a test, filled by the audio thread, read once complete.
        struct Capture
        {
            std::vector<float> input = std::vector<float> (maxCaptureFrames * 2),
                               output = std::vector<float> (maxCaptureFrames * 2);
            std::atomic<int> wanted { 0 }, filled { 0 };
            std::atomic<bool> armed { false }, complete { false };
        };
        Capture& capture()
        {
            static Capture c;
            return c;
        }

        std::int64_t thread_cpu_time_ns()
        {
#if defined(_WIN32)
            FILETIME created, ended, kernel, user;
            if (! GetThreadTimes (GetCurrentThread(), &created, &ended, &kernel, &user))
                return 0;
            auto ticks = [] (const FILETIME& t)
            { return ((std::int64_t) t.dwHighDateTime << 32) | t.dwLowDateTime; };
            return (ticks (kernel) + ticks (user)) * 100;
#else
            timespec t {};
            clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
            return (std::int64_t) t.tv_sec * 1000000000 + t.tv_nsec;
#endif
        }

        //========================================================================== the sound card
        // Whether the sound card is plugged in: the simulated device library of the same process
        // (the panel's) is asked; without it in the process the card counts as present. Windows
        // loads each copy of the library (one per program folder) as a module of its own: the
        // card is there when any of them has it connected.
        bool card_present()
        {
            using IsConnected = int (*)();
#if defined(_WIN32)
            auto snapshot = CreateToolhelp32Snapshot (TH32CS_SNAPMODULE, 0);
            if (snapshot == INVALID_HANDLE_VALUE)
                return true;
            bool found = false, connected = false;
            MODULEENTRY32W module {};
            module.dwSize = sizeof (module);
            for (BOOL more = Module32FirstW (snapshot, &module); more && ! connected; more = Module32NextW (snapshot, &module))
            {
                if (lstrcmpiW (module.szModule, L"tarvolink.dll") != 0)
                    continue;
                if (auto isConnected = (IsConnected) (void*) GetProcAddress (module.hModule, "sim_is_connected"))
                {
                    found = true;
                    connected = isConnected() != 0;
                }
            }
            CloseHandle (snapshot);
            return ! found || connected;
#else
            auto* module = dlopen ("libtarvolink.so", RTLD_LAZY | RTLD_NOLOAD);
            if (module == nullptr)
                return true;
            auto isConnected = (IsConnected) dlsym (module, "sim_is_connected");
            const bool present = isConnected == nullptr || isConnected() != 0;
            dlclose (module);
            return present;
#endif
        }

        // One host at a time may hold the card, across processes (on Linux a lock in the machine
        // root: the card belongs to the machine).
        class CardClaim
        {
        public:
            bool take()
            {
#if defined(_WIN32)
                handle = CreateMutexW (nullptr, FALSE, L"Local\\tarvoAudioAsio.card");
                if (handle != nullptr && GetLastError() == ERROR_ALREADY_EXISTS)
                    release();
                return handle != nullptr;
#else
                const auto folder = machine_registry::machine_root();
                fd = open ((folder + "/tarvoAudioAsio.card.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                if (fd >= 0 && flock (fd, LOCK_EX | LOCK_NB) != 0)
                    release();
                return fd >= 0;
#endif
            }

            void release()
            {
#if defined(_WIN32)
                if (handle != nullptr)
                    CloseHandle (handle);
                handle = nullptr;
#else
                if (fd >= 0)
                    close (fd);
                fd = -1;
#endif
            }

            bool held() const
            {
#if defined(_WIN32)
                return handle != nullptr;
#else
                return fd >= 0;
#endif
            }

            ~CardClaim() { release(); }

        private:
#if defined(_WIN32)
            HANDLE handle = nullptr;
#else
            int fd = -1;
#endif
        };

        bool supported_rate (double rate)
        {
            return rate == 44100.0 || rate == 48000.0;
        }

        //========================================================================== the driver
        class Driver final : public TarvoAsioDriver
        {
        public:
            Driver() { ++liveObjects; }
            ~Driver()
            {
                stop();
                --liveObjects;
            }

            TarvoAsioResult TARVO_ASIO_METHOD QueryInterface (TarvoAsioRefGuid id, void** object) override
            {
                if (object == nullptr)
                    return (TarvoAsioResult) 0x80004003L;   // E_POINTER
                if (same_guid (id, unknown_id()) || same_guid (id, interface_id()))
                {
                    *object = static_cast<TarvoAsioDriver*> (this);
                    AddRef();
                    return 0;
                }
                *object = nullptr;
                return (TarvoAsioResult) 0x80004002L;   // E_NOINTERFACE
            }

            uint32_t addRefImpl() { return (uint32_t) ++references; }
            uint32_t releaseImpl()
            {
                const auto left = --references;
                if (left == 0)
                    delete this;
                return (uint32_t) left;
            }
#if defined(_WIN32)
            ULONG TARVO_ASIO_METHOD AddRef() override
            {
                return addRefImpl();
            }
            ULONG TARVO_ASIO_METHOD Release() override { return releaseImpl(); }
#else
            uint32_t AddRef() override
            {
                return addRefImpl();
            }
            uint32_t Release() override { return releaseImpl(); }
#endif

            int32_t TARVO_ASIO_METHOD init() override
            {
                error.clear();
                if (claim.held())
                    return 1;
                if (! card_present())
                {
                    error = "tarvo asio init fail: the USB sound card is not connected";
                    return 0;
                }
                return claim.take() ? 1 : 0;   // held by another host: no reason of its own
            }

            void TARVO_ASIO_METHOD errorText (char* text, int32_t size) override { copy (error, text, size); }
            void TARVO_ASIO_METHOD driverName (char* text, int32_t size) override { copy (TARVO_ASIO_NAME, text, size); }

            void TARVO_ASIO_METHOD channels (int32_t* inputs, int32_t* outputs) override
            {
                *inputs = numInputs;
                *outputs = numOutputs;
            }

            void TARVO_ASIO_METHOD bufferSizes (int32_t* smallest, int32_t* largest, int32_t* preferred) override
            {
                *smallest = smallestBlock;
                *largest = largestBlock;
                *preferred = preferredBlock;
            }

            int32_t TARVO_ASIO_METHOD canRunAt (double r) override { return supported_rate (r) ? 1 : 0; }

            double TARVO_ASIO_METHOD currentRate() override
            {
                const auto clock = externalClock.load();
                return clock > 0 ? clock : rate;
            }

            int32_t TARVO_ASIO_METHOD setRate (double r) override
            {
                const auto clock = externalClock.load();
                if (clock > 0 && clock != r)
                {
                    error = "the sound card's clock is locked to " + std::to_string ((int) clock) + " Hz from outside, a rate this driver cannot run at";
                    return 0;
                }
                if (! supported_rate (r))
                {
                    error = "tarvoAudioAsio runs at 44100 or 48000 Hz, not " + std::to_string ((int) r) + " Hz";
                    return 0;
                }
                rate = r;
                return 1;
            }

            void TARVO_ASIO_METHOD latencies (int32_t* input, int32_t* output) override
            {
                *input = blockFrames;
                *output = blockFrames;
            }

            int32_t TARVO_ASIO_METHOD start (int32_t frames, TarvoAsioProcess process, void* context) override
            {
                stop();
                if (! claim.held())
                {
                    error = "tarvoAudioAsio was not initialised";
                    return 0;
                }
                if (frames < smallestBlock || frames > largestBlock || process == nullptr)
                {
                    error = "block size " + std::to_string (frames) + " is outside 32 to 1024 frames";
                    return 0;
                }
                blockFrames = frames;
                storage.assign ((size_t) frames * (numInputs + numOutputs), 0.0f);
                for (int c = 0; c < numInputs; ++c)
                    inputs[c] = storage.data() + (size_t) c * frames;
                for (int c = 0; c < numOutputs; ++c)
                    outputs[c] = storage.data() + (size_t) (numInputs + c) * frames;
                running = true;
                audioThread = std::thread ([this, process, context]
                                           { run (process, context); });
                return 1;
            }

            void TARVO_ASIO_METHOD stop() override
            {
                running = false;
                if (audioThread.joinable())
                    audioThread.join();
            }

        private:
            static void copy (const std::string& from, char* text, int32_t size)
            {
                if (text == nullptr || size <= 0)
                    return;
                const auto n = std::min<size_t> (from.size(), (size_t) size - 1);
                std::memcpy (text, from.data(), n);
                text[n] = 0;
            }

            void fillInputs (std::int64_t firstFrame)
            {
                const auto kind = (SignalKind) inputSignal.kind.load (std::memory_order_relaxed);
                const double frequency = inputSignal.frequency.load (std::memory_order_relaxed);
                const double amplitude = inputSignal.amplitude.load (std::memory_order_relaxed);
                constexpr double twoPi = 6.283185307179586;
                for (int i = 0; i < blockFrames; ++i)
                {
                    const auto frame = firstFrame + i;
                    float left = 0.0f;
                    if (kind == SignalKind::tone)
                        left = (float) (amplitude * std::sin (twoPi * frequency * (double) frame / rate));
                    else if (kind == SignalKind::ramp)
                        left = (float) ((double) (frame % 4096) / 4096.0 - 0.5);
                    inputs[0][i] = left;
                    inputs[1][i] = kind == SignalKind::ramp ? -left : left * 0.5f;
                }
            }

            void run (TarvoAsioProcess process, void* context)
            {
                using clock = std::chrono::steady_clock;
                const auto period = std::chrono::duration_cast<clock::duration> (std::chrono::duration<double> (blockFrames / rate));
                auto due = clock::now();
                std::int64_t frame = 0;
                while (running.load (std::memory_order_acquire))
                {
                    fillInputs (frame);
                    for (int c = 0; c < numOutputs; ++c)
                        std::fill (outputs[c], outputs[c] + blockFrames, 0.0f);
                    process (context, inputs, outputs, blockFrames);
                    keepBlock();
                    frame += blockFrames;
                    ++blocksRun;
                    threadCpuNs.store (thread_cpu_time_ns(), std::memory_order_relaxed);

                    due += period;
                    const auto now = clock::now();
                    if (now > due)
                    {
                        ++lateBlocks;
                        if (now - due > period * 4)
                            due = now;   // far behind (a debugger, a stalled machine): start afresh
                    }
                    else
                    {
                        std::this_thread::sleep_until (due);
                    }
                }
            }

            void keepBlock()
            {
                auto& c = capture();
                if (! c.armed.load (std::memory_order_acquire))
                    return;
                const int wanted = c.wanted.load (std::memory_order_relaxed);
                int filled = c.filled.load (std::memory_order_relaxed);
                const int n = std::min (blockFrames, wanted - filled);
                for (int i = 0; i < n; ++i)
                {
                    c.input[(size_t) (filled + i) * 2] = inputs[0][i];
                    c.input[(size_t) (filled + i) * 2 + 1] = inputs[1][i];
                    c.output[(size_t) (filled + i) * 2] = outputs[0][i];
                    c.output[(size_t) (filled + i) * 2 + 1] = outputs[1][i];
                }
                filled += n;
                c.filled.store (filled, std::memory_order_relaxed);
                if (filled >= wanted)
                {
                    c.armed.store (false, std::memory_order_relaxed);
                    c.complete.store (true, std::memory_order_release);
                }
            }

            std::atomic<long> references { 1 };
            std::string error;
            CardClaim claim;
            double rate = 48000.0;
            int blockFrames = preferredBlock;
            std::vector<float> storage;
            float* inputs[numInputs] = {};
            float* outputs[numOutputs] = {};
            std::atomic<bool> running { false };
            std::thread audioThread;
        };
    }

    TarvoAsioDriver* create_driver()
    {
        return new (std::nothrow) Driver();
    }

    int objects_alive()
    {
        return liveObjects.load() + serverLocks.load();
    }

    void server_lock (bool lock)
    {
        serverLocks += lock ? 1 : -1;
    }

    bool same_guid (const TarvoAsioGuid& a, const TarvoAsioGuid& b)
    {
        return std::memcmp (&a, &b, sizeof (TarvoAsioGuid)) == 0;
    }

    bool parse_guid (const char* text, TarvoAsioGuid& guid)
    {
        unsigned int d1, d2, d3, b[8];
        if (std::sscanf (text, "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3, &b[0], &b[1], &b[2], &b[3], &b[4],
                         &b[5], &b[6], &b[7]) != 11)
            return false;
        guid.Data1 = d1;
        guid.Data2 = (uint16_t) d2;
        guid.Data3 = (uint16_t) d3;
        for (int i = 0; i < 8; ++i)
            guid.Data4[i] = (uint8_t) b[i];
        return true;
    }
}

//============================================================================== test controls
using namespace tarvo_asio;

TARVO_ASIO_TEST_API int tarvo_asio_set_signal (const char* text)
{
    if (text == nullptr)
        return 0;
    double frequency = 0, amplitude = 0;
    if (std::strcmp (text, "silence") == 0)
        inputSignal.kind = (int) SignalKind::silence;
    else if (std::strcmp (text, "ramp") == 0)
        inputSignal.kind = (int) SignalKind::ramp;
    else if (std::sscanf (text, "tone %lf %lf", &frequency, &amplitude) == 2 && frequency > 0 && frequency < 24000 && amplitude >= 0 && amplitude <= 1)
    {
        inputSignal.frequency = frequency;
        inputSignal.amplitude = amplitude;
        inputSignal.kind = (int) SignalKind::tone;
    }
    else
        return 0;
    return 1;
}

TARVO_ASIO_TEST_API void tarvo_asio_set_external_clock (double rate)
{
    externalClock = rate > 0 ? rate : 0.0;
}

TARVO_ASIO_TEST_API int tarvo_asio_capture (int32_t frames)
{
    if (frames <= 0 || frames > maxCaptureFrames)
        return 0;
    auto& c = capture();
    c.armed.store (false);
    c.complete.store (false);
    c.filled.store (0);
    c.wanted.store (frames);
    c.armed.store (true, std::memory_order_release);
    return 1;
}

TARVO_ASIO_TEST_API int32_t tarvo_asio_captured (float* input, float* output, int32_t maxFrames)
{
    auto& c = capture();
    if (! c.complete.load (std::memory_order_acquire))
        return 0;
    const int n = std::min (maxFrames, c.filled.load());
    std::memcpy (input, c.input.data(), sizeof (float) * 2 * (size_t) n);
    std::memcpy (output, c.output.data(), sizeof (float) * 2 * (size_t) n);
    return n;
}

TARVO_ASIO_TEST_API int64_t tarvo_asio_blocks (void)
{
    return blocksRun.load();
}

TARVO_ASIO_TEST_API int64_t tarvo_asio_thread_cpu_ns (void)
{
    return threadCpuNs.load();
}

TARVO_ASIO_TEST_API int64_t tarvo_asio_late_blocks (void)
{
    return lateBlocks.load();
}
