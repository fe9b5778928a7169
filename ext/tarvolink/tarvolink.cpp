// Our stand-in for the maker's device control library: the calls the panel looks up by
// name, served by one simulated device.
#define TARVOLINK_BUILDING 1
#include "tarvolink_exports.h"
#include "sim_commands.h"
#include "simulated_device.h"
#include <algorithm>
#include <cstring>
#if defined(_WIN32)
 #include <windows.h>
#endif

using tarvosim::SimulatedDevice;

#if defined(_WIN32)
// When the process ends, Windows has already stopped every other thread by the time it
// detaches this library, so the device's event thread can no longer be waited for.
extern "C" BOOL WINAPI DllMain (HINSTANCE, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_DETACH && reserved != nullptr)
        tarvosim::process_is_ending();
    return TRUE;
}
#endif

namespace
{
    SimulatedDevice& device() { return SimulatedDevice::get(); }
}

//==============================================================================
int TARVOLINK_CALL initHIDCtrl (tarvolink_event_callback callback)
{
    device().init (callback);
    return 0;
}

#if ! defined(TARVOLINK_WITHOUT_SENDUIPARA)   // a variant for tests of a library that lacks it
int TARVOLINK_CALL SendUIPara (const unsigned char* block)
{
    return block != nullptr ? device().send (block) : -2;
}
#endif

int TARVOLINK_CALL getUIPara (unsigned char* block)
{
    if (block == nullptr)
        return -2;
    device().readBlock (block);
    return 0;
}

int TARVOLINK_CALL getDeviceInfo (unsigned char* record)
{
    if (record == nullptr)
        return -2;
    device().readDeviceInfo (reinterpret_cast<char*> (record));
    return 0;
}

int TARVOLINK_CALL getConDeviceInfo (unsigned char* record)
{
    if (record == nullptr)
        return -2;
    device().readPairedInfo (reinterpret_cast<char*> (record));
    return 0;
}

int TARVOLINK_CALL getUpdateInfo (int* version, char* text1, char* text2, char* notes)
{
    device().readUpdate (version, text1, text2, notes);
    return 0;
}

int TARVOLINK_CALL SendUIParaF10MIC (const unsigned char* mic)
{
    if (mic == nullptr)
        return -2;
    device().takePresetMic (mic);
    return 0;
}

int TARVOLINK_CALL SendUIParaF10Setting (const unsigned char* preset)
{
    if (preset == nullptr)
        return -2;
    device().takePreset (preset);
    return 0;
}

int TARVOLINK_CALL SetEnv (int code, int argument)
{
    device().setEnv (code, argument);
    return 0;
}

int TARVOLINK_CALL SendUserPara (void)      { return 0; }
int TARVOLINK_CALL getUserPara (void)       { return 0; }
int TARVOLINK_CALL startGetUserPara (void)  { return 0; }
int TARVOLINK_CALL getUIParaF10 (void)      { return 0; }
int TARVOLINK_CALL SendUIParaF10REB (void)  { return 0; }
int TARVOLINK_CALL SendUIParaF10ECHO (void) { return 0; }
int TARVOLINK_CALL SaveF10Setting (void)    { return 0; }
int TARVOLINK_CALL SetProduct (void)        { return 0; }
int TARVOLINK_CALL ClearPair (void)         { return 0; }
int TARVOLINK_CALL SetDefault (void)        { return 0; }

//==============================================================================
int TARVOLINK_CALL sim_command (const char* line, char* reply, int replySize)
{
    auto result = tarvosim::run_command_line (line != nullptr ? line : "");
    if (reply != nullptr && replySize > 0)
    {
        auto n = std::min ((size_t) replySize - 1, result.text.size());
        std::memcpy (reply, result.text.data(), n);
        reply[n] = 0;
    }
    return result.ok ? 0 : -1;
}

int TARVOLINK_CALL sim_connect (const char* model)
{
    device().connect (model != nullptr && *model != 0 ? model : "ZR7");
    return 0;
}

int TARVOLINK_CALL sim_remove (void)
{
    device().remove();
    return 0;
}

int TARVOLINK_CALL sim_set_battery (int raw)
{
    if (raw < 0 || raw > 255)
        return -1;
    device().setBattery (raw);
    return 0;
}

int TARVOLINK_CALL sim_set_paired_online (int online)
{
    device().setPairedOnline (online != 0);
    return 0;
}

int TARVOLINK_CALL sim_set_parameters (const unsigned char* block)
{
    if (block == nullptr)
        return -1;
    tarvosim::Block b;
    std::copy (block, block + tarvosim::blockSize, b.begin());
    device().setParameters (b);
    return 0;
}

int TARVOLINK_CALL sim_set_parameter (int index, int value)
{
    if (index < 0 || index >= tarvosim::blockSize || value < 0 || value > 255)
        return -1;
    device().setParameterBytes ({ { index, value } });
    return 0;
}

int TARVOLINK_CALL sim_set_update_info (int version, const char* text1, const char* text2, const char* notes, int withParameters)
{
    device().setUpdate (version, text1 != nullptr ? text1 : "", text2 != nullptr ? text2 : "",
                        notes != nullptr ? notes : "", withParameters != 0);
    return 0;
}

int TARVOLINK_CALL sim_set_info_field (int record, int field, const char* text)
{
    return device().setInfoField (record, field, text != nullptr ? text : "") ? 0 : -1;
}

int TARVOLINK_CALL sim_timeout (void)
{
    device().timeout();
    return 0;
}

int TARVOLINK_CALL sim_event (int code)
{
    if (code < -128 || code > 255)
        return -1;
    device().rawEvent (code);
    return 0;
}

int TARVOLINK_CALL sim_set_autoconnect (int delayMs, const char* model)
{
    device().setAutoConnect (delayMs, model != nullptr ? model : "");
    return 0;
}

int TARVOLINK_CALL sim_reset (void)
{
    device().reset();
    return 0;
}

int TARVOLINK_CALL sim_wait_idle (int timeoutMs)
{
    return device().waitIdle (std::max (0, timeoutMs)) ? 0 : -1;
}

//==============================================================================
int TARVOLINK_CALL sim_is_connected (void)
{
    return device().snapshot().connected ? 1 : 0;
}

int TARVOLINK_CALL sim_get_parameters (unsigned char* block)
{
    if (block == nullptr)
        return -1;
    auto s = device().snapshot();
    std::copy (s.block.begin(), s.block.end(), block);
    return 0;
}

int TARVOLINK_CALL sim_send_count (void)
{
    return (int) device().snapshot().sends.size();
}

int TARVOLINK_CALL sim_sent_block (int index, unsigned char* block)
{
    auto sends = device().snapshot().sends;
    auto count = (int) sends.size();
    if (index < 0)
        index += count;
    if (block == nullptr || index < 0 || index >= count)
        return -1;
    std::copy (sends[(size_t) index].begin(), sends[(size_t) index].end(), block);
    return 0;
}

int TARVOLINK_CALL sim_last_env (int* code, int* argument)
{
    auto s = device().snapshot();
    if (code != nullptr)     *code = s.lastEnvCode;
    if (argument != nullptr) *argument = s.lastEnvArg;
    return s.envCount;
}

int TARVOLINK_CALL sim_events_reported (void)
{
    return (int) device().snapshot().eventsDelivered;
}
