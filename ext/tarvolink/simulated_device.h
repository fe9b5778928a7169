#pragma once
// The one device our stand-in for tarvolink simulates: its parameter block, its two
// information records, update information, battery, the paired wireless unit and the
// device actions. Changes are scheduled as events and reported, in order, on a thread
// of the library's own, the way the maker's library reports a real device.
#include "device_calls.h"
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvosim
{
using EventCallback = void (*) (signed char);

constexpr int blockSize = 27;
constexpr int infoSize = 250;
constexpr int infoFieldSize = 50;
constexpr int presetMicSize = 26;
constexpr int presetSize = 98;

using Block = std::array<std::uint8_t, blockSize>;
using InfoRecord = std::array<char, infoSize>;

// Bytes of the block that the device reports and never takes from the panel.
enum BlockByte
{
    soundModeByte = 0, hardwareModeByte = 11, batteryByte = 22,
    headStateByte = 24, mainStateByte = 25, pairedOnlineByte = 26
};

struct UpdateRecord
{
    int version = 0;
    char text1[20] {};
    char text2[20] {};
    char notes[1024] {};
};

// Event codes the device reports.
enum EventCode : int
{
    removedEvent = 1, connectedEvent = 2, newParametersEvent = 3, batteryEvent = 4,
    updateEvent = 5, updateAndParametersEvent = 6, connectingEvent = 7, timeoutEvent = 10,
    pairedInfoEvent = 15, pairedStateEvent = 16
};

class SimulatedDevice
{
public:
    static SimulatedDevice& get();
    ~SimulatedDevice();

    // ---- the library's calls (any thread; null pointers are refused by the caller)
    void init (EventCallback callback);
    int send (const std::uint8_t* block);
    void readBlock (std::uint8_t* block);
    void readDeviceInfo (char* record);
    void readPairedInfo (char* record);
    void readUpdate (int* version, char* text1, char* text2, char* notes);
    void setEnv (int code, int arg);
    void takePresetMic (const std::uint8_t* data);
    void takePreset (const std::uint8_t* data);

    // ---- control (tests, devicesim)
    void connect (const std::string& model);
    void remove();
    void setBattery (int raw);
    void setPairedOnline (bool online);
    void setParameters (const Block& block);
    void setParameterBytes (const std::vector<std::pair<int, int>>& changes);
    void setUpdate (int version, const std::string& text1, const std::string& text2, const std::string& notes, bool withParameters);
    bool setInfoField (int record, int field, const std::string& text);
    // A whole information record (0 the device's, 1 the paired unit's) that the device reports
    // from now on in place of the one it makes up for its model, kept through removal and
    // reconnection until reset; null gives the model's own back. Reported at once while its
    // unit is there (events 2 and 3 for the device, 15 for the paired unit), else at its next
    // arrival.
    bool setGivenInfo (int record, const InfoRecord* given);
    void timeout();
    void rawEvent (int code);
    void reset();                         // back to the power-on state, nothing pending
    void setAutoConnect (int delayMs, const std::string& model);
    bool waitIdle (int timeoutMs);        // every scheduled event delivered

    struct Snapshot
    {
        bool initialised = false, connected = false;
        std::string model;
        Block block {};
        std::vector<Block> sends;
        int envCount = 0, lastEnvCode = 0, lastEnvArg = 0;
        int presetMicCount = 0, presetCount = 0;
        std::array<std::uint8_t, presetMicSize> lastPresetMic {};
        std::array<std::uint8_t, presetSize> lastPreset {};
        std::vector<DeviceCall> calls;   // preset and SetEnv calls, oldest first
        long long eventsDelivered = 0;
    };
    Snapshot snapshot() const;

    static Block defaultBlock();

private:
    SimulatedDevice();

    // Where the device appears and disappears for the rest of the system (e.g. its sound
    // endpoints). Both run outside the state lock: on the event thread just before the first
    // event of the change (7 on connect, 1 on removal) is reported, and onRemove also on the
    // caller's thread when reset() finds the device connected.
    void onConnect (const std::string& model);
    void onRemove();

    using Clock = std::chrono::steady_clock;
    struct Scheduled
    {
        Clock::time_point due;
        int code;                       // reported after the action; 0 = report nothing
        std::function<void()> action;   // runs on the event thread before the report
    };

    // Events are reported in the order they were scheduled, each no earlier than its delay
    // after the one before it.
    void schedule (int delayMs, int code, std::function<void()> action = {});
    void runEvents();
    void startEventThread();
    void stopEventThread();
    void schedulePairedUnitOnline (int delayMs);   // events 16, 15, 3
    void fillInfo (InfoRecord& record, const std::string& model, const char* version, const char* serial);
    void fillDeviceInfo();                         // under the state lock
    void fillPairedInfo();                         // under the state lock
    void keepCall (DeviceCall call);               // under the state lock
    void appendToSendLog (const std::string& line);   // under the state lock

    mutable std::mutex state;
    bool initialised = false;
    bool connected = false;
    std::string model;
    Block block;
    InfoRecord deviceInfo {}, pairedInfo {};
    InfoRecord givenInfo[2] {};
    bool hasGivenInfo[2] {};
    UpdateRecord update;
    std::vector<Block> sends;
    int envCount = 0, lastEnvCode = 0, lastEnvArg = 0;
    int presetMicCount = 0, presetCount = 0;
    std::array<std::uint8_t, presetMicSize> lastPresetMic {};
    std::array<std::uint8_t, presetSize> lastPreset {};
    std::vector<DeviceCall> calls;
    std::string sendLogPath;
    int autoConnectDelayMs = 300;
    std::string autoConnectModel = "ZR7";
    bool autoConnectDone = false;
    bool withEndpoints = true;   // the device brings its own sound endpoints

    mutable std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<Scheduled> queue;
    Clock::time_point lastDue {};
    bool stopping = false;
    bool delivering = false;
    long long eventsDelivered = 0;
    std::thread eventThread;
    EventCallback callback = nullptr;   // read and written under queueLock
};

// The process is ending with the library still loaded: its threads are gone, and the device
// lets go of its event thread instead of waiting for it.
void process_is_ending();

// Hex text of a block and back (for devicesim and logs).
std::string to_hex (const std::uint8_t* bytes, int size);
bool from_hex (const std::string& text, std::uint8_t* bytes, int size);
}
