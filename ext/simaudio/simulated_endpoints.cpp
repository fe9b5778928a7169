#include "simaudio.h"
#include "pulse_session.h"
#include "runtime_folder.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace simaudio
{
namespace
{
    // Every endpoint we create is named "deskpanel_sim.<pid>.<n>.out|in", so leftovers of
    // processes that ended can be told from those of live ones (tests run side by side).
    const std::string namePrefix = "deskpanel_sim.";
    const std::string folderPrefix = "deskpanel-sim.";

    bool process_alive (long pid)
    {
        return pid > 0 && (kill ((pid_t) pid, 0) == 0 || errno != ESRCH);
    }

    // The pid in "...deskpanel_sim.<pid>..." / "deskpanel-sim.<pid>..." or -1.
    long owner_pid (const std::string& text, const std::string& prefix)
    {
        const auto at = text.find (prefix);
        if (at == std::string::npos)
            return -1;
        char* end = nullptr;
        const auto pid = std::strtol (text.c_str() + at + prefix.size(), &end, 10);
        return end != nullptr && *end == '.' ? pid : -1;
    }

    // Quotes inside module arguments cannot be escaped reliably, so a model name is kept to
    // characters that need none.
    bool valid_model (const std::string& model)
    {
        if (model.empty() || model.size() > 64)
            return false;
        for (auto c : model)
            if (! (std::isalnum ((unsigned char) c) || std::strchr (" ._+-", c) != nullptr))
                return false;
        return true;
    }

    // The microphone's pipe lives in a folder of its own in the user's private runtime folder.
    void remove_dead_folders()
    {
        const auto base = simruntime::private_runtime_folder();
        auto* dir = base.empty() ? nullptr : opendir (base.c_str());
        if (dir == nullptr)
            return;

        while (auto* entry = readdir (dir))
        {
            const std::string name = entry->d_name;
            if (name.rfind (folderPrefix, 0) != 0 || process_alive (owner_pid (name, folderPrefix)))
                continue;

            struct stat info;
            const auto path = base + "/" + name;
            if (lstat (path.c_str(), &info) == 0 && S_ISDIR (info.st_mode) && info.st_uid == getuid())
            {
                unlink ((path + "/microphone").c_str());
                rmdir (path.c_str());
            }
        }
        closedir (dir);
    }

    void remove_leftovers_in (PulseSession& session)
    {
        for (auto& module : session.modules())
        {
            const auto pid = owner_pid (module.argument, "_name=" + namePrefix);
            if (pid > 0 && ! process_alive (pid))
                session.unloadModule (module.index);
        }
        remove_dead_folders();
    }

    std::atomic<int> instanceCounter { 0 };
}

bool sound_server_reachable()
{
    return PulseSession().connected();
}

void remove_leftovers()
{
    PulseSession session;
    remove_leftovers_in (session);
}

//==============================================================================
struct SimulatedEndpoints::Impl
{
    Impl (const std::string& m, int r, int c) : model (m), sampleRate (r), numChannels (c), generator (r, c) {}

    std::string model;
    int sampleRate, numChannels;
    PulseSession session;
    std::string sinkName, sourceName, folder;
    std::uint32_t sinkModule = PA_INVALID_INDEX, sourceModule = PA_INVALID_INDEX;

    // The microphone's feed: written in real time, since the pipe source takes whatever is
    // in the pipe at once and gives nothing while the pipe is empty.
    int fifo = -1;
    std::thread writer;
    std::atomic<bool> stopWriting { false };
    std::mutex generatorLock;
    SignalGenerator generator;

    // What the speakers' monitor hears. Recorded all along with a short latency: a null sink
    // nobody asks for low latency renders up to two seconds ahead of time, and then takes
    // that long to play what a new stream sends it.
    pa_stream* monitor = nullptr;
    std::atomic<bool> listening { false };
    mutable std::mutex heardLock;
    std::vector<std::int16_t> heardSamples;

    bool create();
    bool connectMonitor();
    void disconnectMonitor();
    void restartSinkClock();
    void destroy();
    void writeLoop();
    static void monitorRead (pa_stream* stream, size_t, void* self);
};

bool SimulatedEndpoints::Impl::create()
{
    if (! valid_model (model) || sampleRate < 8000 || sampleRate > 192000 || numChannels < 1 || numChannels > 2)
        return false;
    if (! session.connected())
        return false;

    remove_leftovers_in (session);

    const auto id = std::to_string (getpid()) + "." + std::to_string (++instanceCounter);
    sinkName = namePrefix + id + ".out";
    sourceName = namePrefix + id + ".in";

    const auto base = simruntime::private_runtime_folder();
    auto templ = base + "/" + folderPrefix + id + ".XXXXXX";
    if (base.empty() || mkdtemp (templ.data()) == nullptr)
        return false;
    folder = templ;
    const auto fifoPath = folder + "/microphone";

    const auto format = " format=s16le rate=" + std::to_string (sampleRate) + " channels=" + std::to_string (numChannels);
    sinkModule = session.loadModule ("module-null-sink",
                                     "sink_name=" + sinkName + format
                                     + " sink_properties='device.description=\"Speakers (" + model + " USB Audio)\"'");
    sourceModule = session.loadModule ("module-pipe-source",
                                       "source_name=" + sourceName + " file=" + fifoPath + format
                                       + " source_properties='device.description=\"Microphone (" + model + " USB Audio)\"'");
    if (sinkModule == PA_INVALID_INDEX || sourceModule == PA_INVALID_INDEX || ! connectMonitor())
        return false;
    restartSinkClock();

    // The source keeps its own end open, so this open never waits for a reader.
    fifo = open (fifoPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fifo < 0)
        return false;

    // A full default pipe would hold a third of a second of stale sound at every start.
    fcntl (fifo, F_SETPIPE_SZ, 4096);

    writer = std::thread ([this] { writeLoop(); });
    return true;
}

bool SimulatedEndpoints::Impl::connectMonitor()
{
    PulseSession::Lock lock (session);

    const pa_sample_spec spec { PA_SAMPLE_S16LE, (uint32_t) sampleRate, (uint8_t) numChannels };
    monitor = pa_stream_new (session.getContext(), "speakers monitor", &spec, nullptr);
    if (monitor == nullptr)
        return false;

    pa_stream_set_read_callback (monitor, &Impl::monitorRead, this);
    pa_stream_set_state_callback (monitor, [] (pa_stream*, void* loop) { pa_threaded_mainloop_signal ((pa_threaded_mainloop*) loop, 0); },
                                  session.getLoop());

    const pa_buffer_attr attr { (uint32_t) -1, (uint32_t) -1, (uint32_t) -1, (uint32_t) -1,
                                (uint32_t) (sampleRate / 100 * numChannels * 2) };
    const auto monitorName = sinkName + ".monitor";
    if (pa_stream_connect_record (monitor, monitorName.c_str(), &attr, PA_STREAM_ADJUST_LATENCY) == 0)
        while (pa_stream_get_state (monitor) == PA_STREAM_CREATING)
            pa_threaded_mainloop_wait (session.getLoop());

    return pa_stream_get_state (monitor) == PA_STREAM_READY;
}

void SimulatedEndpoints::Impl::disconnectMonitor()
{
    if (monitor == nullptr)
        return;

    PulseSession::Lock lock (session);
    pa_stream_set_state_callback (monitor, nullptr, nullptr);
    pa_stream_set_read_callback (monitor, nullptr, nullptr);
    pa_stream_disconnect (monitor);
    pa_stream_unref (monitor);
    monitor = nullptr;
}

// Suspending and resuming sets the sink's clock back to now, after it may have run ahead
// before the monitor asked for a short latency.
void SimulatedEndpoints::Impl::restartSinkClock()
{
    PulseSession::Lock lock (session);
    for (int suspend : { 1, 0 })
        session.wait (pa_context_suspend_sink_by_name (session.getContext(), sinkName.c_str(), suspend,
                                                       [] (pa_context*, int, void* loop) { pa_threaded_mainloop_signal ((pa_threaded_mainloop*) loop, 0); },
                                                       session.getLoop()));
}

void SimulatedEndpoints::Impl::destroy()
{
    disconnectMonitor();

    if (writer.joinable())
    {
        stopWriting = true;
        writer.join();
    }
    if (fifo >= 0)
        close (fifo);
    fifo = -1;

    // By index only: another process's endpoints may carry the same descriptions.
    session.unloadModule (sourceModule);
    session.unloadModule (sinkModule);
    sourceModule = sinkModule = PA_INVALID_INDEX;

    if (! folder.empty())
    {
        unlink ((folder + "/microphone").c_str());
        rmdir (folder.c_str());
        folder.clear();
    }
}

void SimulatedEndpoints::Impl::writeLoop()
{
    // A pipe whose reader went away must not kill the process.
    sigset_t pipeSignal;
    sigemptyset (&pipeSignal);
    sigaddset (&pipeSignal, SIGPIPE);
    pthread_sigmask (SIG_BLOCK, &pipeSignal, nullptr);

    using clock = std::chrono::steady_clock;
    const int chunkFrames = sampleRate / 100;
    const auto chunkTime = std::chrono::microseconds (1000000LL * chunkFrames / sampleRate);
    std::vector<std::int16_t> chunk ((size_t) (chunkFrames * numChannels));
    const auto chunkBytes = chunk.size() * sizeof (std::int16_t);
    size_t written = chunkBytes;
    auto due = clock::now();

    while (! stopWriting)
    {
        if (written == chunkBytes)
        {
            std::this_thread::sleep_until (due);
            std::lock_guard<std::mutex> lock (generatorLock);
            generator.render (chunk.data(), chunkFrames);
            written = 0;
        }

        const auto n = write (fifo, (const char*) chunk.data() + written, chunkBytes - written);
        if (n > 0)
        {
            written += (size_t) n;
            if (written == chunkBytes)
                due += chunkTime;
        }
        else if (n < 0 && errno == EAGAIN)
        {
            // Nobody records (the source reads nothing): wait, and never catch up in a burst.
            pollfd p { fifo, POLLOUT, 0 };
            poll (&p, 1, 20);
            due = std::max (due, clock::now());
        }
        else if (n < 0 && errno != EINTR)
        {
            timespec none {};
            sigtimedwait (&pipeSignal, nullptr, &none);
            break;
        }
    }
}

void SimulatedEndpoints::Impl::monitorRead (pa_stream* stream, size_t, void* self)
{
    auto* impl = (Impl*) self;
    const void* data = nullptr;
    size_t bytes = 0;

    while (pa_stream_readable_size (stream) > 0 && pa_stream_peek (stream, &data, &bytes) == 0 && bytes > 0)
    {
        const auto count = bytes / sizeof (std::int16_t);
        if (impl->listening)
        {
            std::lock_guard<std::mutex> lock (impl->heardLock);
            if (data != nullptr)
                impl->heardSamples.insert (impl->heardSamples.end(), (const std::int16_t*) data, (const std::int16_t*) data + count);
            else
                impl->heardSamples.resize (impl->heardSamples.size() + count, 0);
        }
        pa_stream_drop (stream);
    }
}

//==============================================================================
SimulatedEndpoints::SimulatedEndpoints (const std::string& model, int rate, int channels)
    : impl (std::make_unique<Impl> (model, rate, channels))
{
    if (! impl->create())
        impl->destroy();
}

SimulatedEndpoints::~SimulatedEndpoints()
{
    impl->destroy();
}

bool SimulatedEndpoints::active() const        { return impl->sourceModule != PA_INVALID_INDEX; }
std::string SimulatedEndpoints::speakers() const    { return "Speakers (" + impl->model + " USB Audio)"; }
std::string SimulatedEndpoints::speakersSinkName() const { return impl->sinkName; }
std::string SimulatedEndpoints::microphone() const  { return "Microphone (" + impl->model + " USB Audio)"; }
int SimulatedEndpoints::rate() const           { return impl->sampleRate; }
int SimulatedEndpoints::channels() const       { return impl->numChannels; }

bool SimulatedEndpoints::setSignal (const Signal& signal)
{
    // A WAV file is read before the writer is held up.
    SignalGenerator next (impl->sampleRate, impl->numChannels);
    if (! next.set (signal))
        return false;

    std::lock_guard<std::mutex> lock (impl->generatorLock);
    impl->generator = std::move (next);
    return true;
}

bool SimulatedEndpoints::startListening()
{
    if (impl->monitor == nullptr)
        return false;
    clearHeard();
    impl->listening = true;
    return true;
}

std::vector<std::int16_t> SimulatedEndpoints::heard() const
{
    std::lock_guard<std::mutex> lock (impl->heardLock);
    return impl->heardSamples;
}

void SimulatedEndpoints::clearHeard()
{
    std::lock_guard<std::mutex> lock (impl->heardLock);
    impl->heardSamples.clear();
}

void SimulatedEndpoints::stopListening()
{
    impl->listening = false;
}
}

//============================================================================== C interface
namespace
{
    std::mutex deviceLock;
    std::unique_ptr<simaudio::SimulatedEndpoints> device;
    int nextRate = 48000, nextChannels = 2;
    simaudio::Signal currentSignal;
}

extern "C" int simaudio_connect (const char* model)
{
    std::lock_guard<std::mutex> lock (deviceLock);
    device.reset();
    if (model == nullptr)
        return 0;

    device = std::make_unique<simaudio::SimulatedEndpoints> (model, nextRate, nextChannels);
    if (! device->setSignal (currentSignal))
        device->setSignal ({});
    return device->active() ? 1 : 0;
}

extern "C" void simaudio_remove (void)
{
    std::lock_guard<std::mutex> lock (deviceLock);
    device.reset();
}

extern "C" int simaudio_set_format (int rate, int channels)
{
    if (rate < 8000 || rate > 192000 || channels < 1 || channels > 2)
        return 0;

    std::lock_guard<std::mutex> lock (deviceLock);
    nextRate = rate;
    nextChannels = channels;
    return 1;
}

extern "C" int simaudio_set_signal (const char* spec)
{
    simaudio::Signal signal;
    if (spec == nullptr || ! simaudio::Signal::parse (spec, signal))
        return 0;

    std::lock_guard<std::mutex> lock (deviceLock);
    if (device != nullptr && device->active())
    {
        if (! device->setSignal (signal))
            return 0;
    }
    else if (signal.kind == simaudio::Signal::Kind::wav && simaudio::load_wav (signal.wavPath, nextRate, nextChannels).empty())
    {
        return 0;
    }

    currentSignal = signal;
    return 1;
}
