#include "simulated_device.h"
#if TARVOLINK_WITH_SIMAUDIO
 #include "sim_audio_link.h"
#endif
#include "control_server.h"
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarvosim
{
namespace
{
    // Steps of a connection, as a plugged-in device reports them: it enumerates for a
    // moment (event 7), then identifies itself (2) and hands over its settings (3).
    constexpr int enumerationMs = 200;
    constexpr int stepMs = 30;
    constexpr int pairingMs = 800;
    constexpr size_t keptSends = 4096;

    // Settings a fresh device starts with (factory defaults), in the block's byte order.
    constexpr Block factoryBlock { 0, 7, 7, 6, 6, 6, 6, 0, 0, 0, 0, 1, 0, 1, 0, 1,
                                   1, 1, 1, 4, 0, 0, 190, 0, 1, 1, 1 };

    bool deviceOwnsByte (int index)
    {
        return index == 9 || index == 23 || index == batteryByte
            || index == headStateByte || index == mainStateByte || index == pairedOnlineByte;
    }

    void copyText (char* field, int size, const std::string& text)
    {
        std::memset (field, 0, (size_t) size);
        std::memcpy (field, text.data(), std::min ((size_t) size, text.size()));
    }

    std::atomic<bool> processEnding { false };

    std::string envText (const char* name)
    {
        auto* value = std::getenv (name);
        return value != nullptr ? std::string (value) : std::string();
    }
}

SimulatedDevice& SimulatedDevice::get()
{
    static SimulatedDevice device;
    return device;
}

SimulatedDevice::SimulatedDevice() : block (factoryBlock)
{
    // Settings for people and tests, taken when the library is first used.
    sendLogPath = envText ("DESKPANEL_SIM_SEND_LOG");
    // "0" keeps the device away; a number of milliseconds delays its arrival.
    if (auto delay = envText ("DESKPANEL_SIM_AUTOCONNECT"); delay == "0")
        autoConnectDelayMs = -1;
    else if (! delay.empty() && delay.size() <= 6 && delay.find_first_not_of ("0123456789") == std::string::npos)
        autoConnectDelayMs = std::stoi (delay);
    if (auto m = envText ("DESKPANEL_SIM_MODEL"); ! m.empty())
        autoConnectModel = m.substr (0, infoFieldSize);
    // "0": the endpoints are someone else's business (made beforehand by simaudio-endpoints).
    withEndpoints = envText ("DESKPANEL_SIM_ENDPOINTS") != "0";
}

SimulatedDevice::~SimulatedDevice()
{
    // The process is ending and its other threads are gone, some perhaps inside a wait on
    // our locks: touching them could wait for ever. There is nobody left to call anyway.
    if (processEnding)
    {
        if (eventThread.joinable())
            eventThread.detach();
        return;
    }

    // At unload or process exit: nothing may call into us or be called by us afterwards.
    {
        std::lock_guard<std::mutex> l (queueLock);
        stopping = true;
        queue.clear();
        queueChanged.notify_all();
    }
    ControlServer::stop();
    stopEventThread();
}

Block SimulatedDevice::defaultBlock() { return factoryBlock; }

//==============================================================================
// A real device brings its own sound endpoints when it is plugged in; ours makes them in the
// running sound server (and does nothing where there is none).
void SimulatedDevice::onConnect (const std::string& model)
{
#if TARVOLINK_WITH_SIMAUDIO
    if (withEndpoints)
        sim_audio::connect (model);
#else
    (void) model;
#endif
}

void SimulatedDevice::onRemove()
{
#if TARVOLINK_WITH_SIMAUDIO
    if (withEndpoints)
        sim_audio::remove();
#endif
}

//==============================================================================
void SimulatedDevice::init (EventCallback cb)
{
    bool first;
    {
        std::lock_guard<std::mutex> l (state);
        first = ! initialised;
        initialised = true;
    }
    {
        std::lock_guard<std::mutex> l (queueLock);
        callback = cb;
    }
    startEventThread();

    if (first)
        ControlServer::start();

    std::string modelToConnect;
    int delay = -1;
    {
        std::lock_guard<std::mutex> l (state);
        if (! autoConnectDone && autoConnectDelayMs >= 0)
        {
            autoConnectDone = true;
            delay = autoConnectDelayMs;
            modelToConnect = autoConnectModel;
        }
    }
    if (delay >= 0)
    {
        schedule (delay, 0);
        connect (modelToConnect);
    }
}

int SimulatedDevice::send (const std::uint8_t* data)
{
    std::lock_guard<std::mutex> l (state);
    Block sent;
    std::copy (data, data + blockSize, sent.begin());
    if (sends.size() >= keptSends)
        sends.erase (sends.begin());
    sends.push_back (sent);

    appendToSendLog (to_hex (sent.data(), blockSize));

    if (! connected)
        return -1;

    for (int i = 0; i < blockSize; ++i)
        if (! deviceOwnsByte (i))
            block[(size_t) i] = sent[(size_t) i];
    return 0;
}

void SimulatedDevice::readBlock (std::uint8_t* out)
{
    std::lock_guard<std::mutex> l (state);
    std::copy (block.begin(), block.end(), out);
}

void SimulatedDevice::readDeviceInfo (char* out)
{
    std::lock_guard<std::mutex> l (state);
    std::copy (deviceInfo.begin(), deviceInfo.end(), out);
}

void SimulatedDevice::readPairedInfo (char* out)
{
    std::lock_guard<std::mutex> l (state);
    std::copy (pairedInfo.begin(), pairedInfo.end(), out);
}

void SimulatedDevice::readUpdate (int* version, char* text1, char* text2, char* notes)
{
    std::lock_guard<std::mutex> l (state);
    if (version != nullptr) *version = update.version;
    if (text1 != nullptr)   std::memcpy (text1, update.text1, sizeof (update.text1));
    if (text2 != nullptr)   std::memcpy (text2, update.text2, sizeof (update.text2));
    if (notes != nullptr)   std::memcpy (notes, update.notes, sizeof (update.notes));
}

void SimulatedDevice::setEnv (int code, int arg)
{
    bool isConnected;
    {
        std::lock_guard<std::mutex> l (state);
        keepCall (DeviceCall::env (code, arg));
        ++envCount;
        lastEnvCode = code;
        lastEnvArg = arg;
        isConnected = connected;
    }
    if (! isConnected)
        return;

    if (code == 2)   // pair the main unit with its wireless partner
    {
        schedule (0, newParametersEvent, [this] { std::lock_guard<std::mutex> l (state); block[mainStateByte] = 2; });
        schedulePairedUnitOnline (pairingMs);
    }
    else if (code == 3)   // pair the wireless head
    {
        schedule (0, batteryEvent, [this] { std::lock_guard<std::mutex> l (state); block[headStateByte] = 2; });
        schedule (pairingMs, batteryEvent, [this] { std::lock_guard<std::mutex> l (state); block[headStateByte] = 1; });
    }
    // Code 0 stores the current settings in the device; it reports nothing.
}

void SimulatedDevice::keepCall (DeviceCall call)
{
    appendToSendLog (call.describe());
    if (calls.size() >= keptSends)
        calls.erase (calls.begin());
    calls.push_back (std::move (call));
}

// The send log (DESKPANEL_SIM_SEND_LOG) gets one line per call: a block's hex for SendUIPara,
// the call's description for the preset calls and SetEnv. It is how a test sees what a
// panel sent where it cannot ask the running library (the Windows build under Wine).
void SimulatedDevice::appendToSendLog (const std::string& line)
{
    if (! sendLogPath.empty())
        if (auto* f = std::fopen (sendLogPath.c_str(), "a"))
        {
            std::fprintf (f, "%s\n", line.c_str());
            std::fclose (f);
        }
}

void SimulatedDevice::takePresetMic (const std::uint8_t* data)
{
    std::lock_guard<std::mutex> l (state);
    std::copy (data, data + presetMicSize, lastPresetMic.begin());
    keepCall (DeviceCall::presetMic (data, presetMicSize));
    ++presetMicCount;
}

void SimulatedDevice::takePreset (const std::uint8_t* data)
{
    std::lock_guard<std::mutex> l (state);
    std::copy (data, data + presetSize, lastPreset.begin());
    keepCall (DeviceCall::preset (data, presetSize));
    ++presetCount;
}

//==============================================================================
void SimulatedDevice::fillInfo (InfoRecord& record, const std::string& name, const char* version, const char* serial)
{
    record.fill (0);
    copyText (record.data(),                     infoFieldSize, "TARVO");
    copyText (record.data() + infoFieldSize,     infoFieldSize, name);
    copyText (record.data() + infoFieldSize * 2, infoFieldSize, version);
    copyText (record.data() + infoFieldSize * 3, infoFieldSize, serial);
    copyText (record.data() + infoFieldSize * 4, infoFieldSize, "2024-06-18");
}

void SimulatedDevice::fillDeviceInfo()
{
    if (hasGivenInfo[0])
        deviceInfo = givenInfo[0];
    else
        fillInfo (deviceInfo, model, "V1.2.0", "SN2406180042");
}

void SimulatedDevice::fillPairedInfo()
{
    if (hasGivenInfo[1])
        pairedInfo = givenInfo[1];
    else
        fillInfo (pairedInfo, model + "-TX", "V1.0.4", "TX2406180017");
}

void SimulatedDevice::connect (const std::string& newModel)
{
    auto name = newModel.substr (0, infoFieldSize);
    schedule (0, connectingEvent, [this, name]
    {
        {
            std::lock_guard<std::mutex> l (state);
            connected = true;
            model = name;
            fillDeviceInfo();
            if (block[pairedOnlineByte] != 0)
                fillPairedInfo();
        }
        onConnect (name);
    });
    schedule (enumerationMs, connectedEvent);
    schedule (stepMs, newParametersEvent);
    schedule (stepMs, pairedInfoEvent);
    schedule (stepMs, batteryEvent);
}

void SimulatedDevice::remove()
{
    schedule (0, removedEvent, [this]
    {
        bool was;
        {
            std::lock_guard<std::mutex> l (state);
            was = connected;
            connected = false;
            deviceInfo.fill (0);
            pairedInfo.fill (0);
        }
        if (was)
            onRemove();
    });
}

void SimulatedDevice::setBattery (int raw)
{
    schedule (0, batteryEvent, [this, raw] { std::lock_guard<std::mutex> l (state); block[batteryByte] = (std::uint8_t) raw; });
}

void SimulatedDevice::setPairedOnline (bool online)
{
    if (! online)
    {
        schedule (0, pairedStateEvent, [this]
        {
            std::lock_guard<std::mutex> l (state);
            block[pairedOnlineByte] = 0;
            block[mainStateByte] = 0;
            pairedInfo.fill (0);
        });
        return;
    }

    schedulePairedUnitOnline (0);
}

void SimulatedDevice::schedulePairedUnitOnline (int delayMs)
{
    schedule (delayMs, pairedStateEvent, [this]
    {
        std::lock_guard<std::mutex> l (state);
        block[pairedOnlineByte] = 1;
        block[mainStateByte] = 1;
        fillPairedInfo();
    });
    schedule (stepMs, pairedInfoEvent);
    schedule (stepMs, newParametersEvent);
}

void SimulatedDevice::setParameters (const Block& newBlock)
{
    schedule (0, newParametersEvent, [this, newBlock] { std::lock_guard<std::mutex> l (state); block = newBlock; });
}

void SimulatedDevice::setParameterBytes (const std::vector<std::pair<int, int>>& changes)
{
    schedule (0, newParametersEvent, [this, changes]
    {
        std::lock_guard<std::mutex> l (state);
        for (auto& c : changes)
            if (c.first >= 0 && c.first < blockSize)
                block[(size_t) c.first] = (std::uint8_t) c.second;
    });
}

void SimulatedDevice::setUpdate (int version, const std::string& text1, const std::string& text2,
                                 const std::string& notes, bool withParameters)
{
    schedule (0, withParameters ? updateAndParametersEvent : updateEvent, [this, version, text1, text2, notes]
    {
        std::lock_guard<std::mutex> l (state);
        update.version = version;
        copyText (update.text1, (int) sizeof (update.text1) - 1, text1);
        copyText (update.text2, (int) sizeof (update.text2) - 1, text2);
        copyText (update.notes, (int) sizeof (update.notes) - 1, notes);
    });
}

bool SimulatedDevice::setInfoField (int record, int field, const std::string& text)
{
    if (record < 0 || record > 1 || field < 0 || field > 4)
        return false;
    std::lock_guard<std::mutex> l (state);
    auto& r = record == 0 ? deviceInfo : pairedInfo;
    copyText (r.data() + field * infoFieldSize, infoFieldSize, text);
    return true;
}

bool SimulatedDevice::setGivenInfo (int record, const InfoRecord* given)
{
    if (record < 0 || record > 1)
        return false;
    {
        std::lock_guard<std::mutex> l (state);
        hasGivenInfo[record] = given != nullptr;
        givenInfo[record] = given != nullptr ? *given : InfoRecord {};
    }

    // The record reaches the panel the way the device reports it, and only while its unit is
    // there: the device's as it identifies itself and hands over its settings (2, 3), the
    // paired unit's while it is online (15).
    schedule (0, 0, [this, record]
    {
        bool report;
        {
            std::lock_guard<std::mutex> l (state);
            report = connected && (record == 0 || block[pairedOnlineByte] != 0);
            if (report && record == 0)
                fillDeviceInfo();
            else if (report)
                fillPairedInfo();
        }
        if (report && record == 0)
        {
            schedule (0, connectedEvent);
            schedule (stepMs, newParametersEvent);
        }
        else if (report)
        {
            schedule (0, pairedInfoEvent);
        }
    });
    return true;
}

void SimulatedDevice::timeout()           { schedule (0, timeoutEvent); }
void SimulatedDevice::rawEvent (int code) { schedule (0, code); }

void SimulatedDevice::setAutoConnect (int delayMs, const std::string& newModel)
{
    std::lock_guard<std::mutex> l (state);
    autoConnectDelayMs = delayMs;
    autoConnectModel = newModel.empty() ? std::string ("ZR7") : newModel.substr (0, infoFieldSize);
    autoConnectDone = false;
}

void SimulatedDevice::reset()
{
    {
        std::unique_lock<std::mutex> l (queueLock);
        queue.clear();
        queueChanged.wait (l, [this] { return ! delivering; });
        lastDue = Clock::now();
    }

    bool was;
    {
        std::lock_guard<std::mutex> l (state);
        was = connected;
        connected = false;
        model.clear();
        block = factoryBlock;
        deviceInfo.fill (0);
        pairedInfo.fill (0);
        for (auto& given : givenInfo)
            given.fill (0);
        hasGivenInfo[0] = hasGivenInfo[1] = false;
        update = {};
        sends.clear();
        envCount = lastEnvCode = lastEnvArg = 0;
        presetMicCount = presetCount = 0;
        lastPresetMic.fill (0);
        lastPreset.fill (0);
        calls.clear();
    }
    if (was)
        onRemove();
}

bool SimulatedDevice::waitIdle (int timeoutMs)
{
    std::unique_lock<std::mutex> l (queueLock);
    return queueChanged.wait_for (l, std::chrono::milliseconds (timeoutMs),
                                  [this] { return stopping || (queue.empty() && ! delivering); });
}

SimulatedDevice::Snapshot SimulatedDevice::snapshot() const
{
    Snapshot s;
    {
        std::lock_guard<std::mutex> l (state);
        s.initialised = initialised;
        s.connected = connected;
        s.model = model;
        s.block = block;
        s.sends = sends;
        s.envCount = envCount;
        s.lastEnvCode = lastEnvCode;
        s.lastEnvArg = lastEnvArg;
        s.presetMicCount = presetMicCount;
        s.presetCount = presetCount;
        s.lastPresetMic = lastPresetMic;
        s.lastPreset = lastPreset;
        s.calls = calls;
    }
    std::lock_guard<std::mutex> q (queueLock);
    s.eventsDelivered = eventsDelivered;
    return s;
}

//==============================================================================
void SimulatedDevice::schedule (int delayMs, int code, std::function<void()> action)
{
    startEventThread();
    std::lock_guard<std::mutex> l (queueLock);
    auto base = std::max (Clock::now(), lastDue);
    lastDue = base + std::chrono::milliseconds (std::max (0, delayMs));
    queue.push_back ({ lastDue, code, std::move (action) });
    queueChanged.notify_all();
}

void SimulatedDevice::startEventThread()
{
    std::lock_guard<std::mutex> l (queueLock);
    if (eventThread.joinable() || stopping)
        return;
    eventThread = std::thread ([this] { runEvents(); });
}

void SimulatedDevice::stopEventThread()
{
    {
        std::lock_guard<std::mutex> l (queueLock);
        stopping = true;
        queue.clear();
        queueChanged.notify_all();
    }
    if (! eventThread.joinable())
        return;
    if (eventThread.get_id() == std::this_thread::get_id())
        eventThread.detach();
    else
        eventThread.join();
}

void SimulatedDevice::runEvents()
{
    std::unique_lock<std::mutex> l (queueLock);
    for (;;)
    {
        queueChanged.wait (l, [this] { return stopping || ! queue.empty(); });
        if (stopping)
            return;

        auto due = queue.front().due;
        if (Clock::now() < due)
        {
            queueChanged.wait_until (l, due);
            continue;   // re-check: the queue may have been cleared meanwhile
        }

        auto item = std::move (queue.front());
        queue.pop_front();
        auto cb = callback;
        delivering = true;
        l.unlock();

        if (item.action)
            item.action();
        if (item.code != 0 && cb != nullptr)
            cb ((signed char) item.code);

        l.lock();
        delivering = false;
        if (item.code != 0)
            ++eventsDelivered;
        queueChanged.notify_all();
    }
}

void process_is_ending()
{
    processEnding = true;
}

//==============================================================================
std::string to_hex (const std::uint8_t* bytes, int size)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < size; ++i)
    {
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
}

bool from_hex (const std::string& text, std::uint8_t* bytes, int size)
{
    if ((int) text.size() != size * 2)
        return false;
    auto nibble = [] (char c) -> int
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (int i = 0; i < size; ++i)
    {
        auto hi = nibble (text[(size_t) i * 2]), lo = nibble (text[(size_t) i * 2 + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = (std::uint8_t) (hi * 16 + lo);
    }
    return true;
}
}
