#include "device/device_link.h"
#include "device/DeviceInfoRecord.h"
#include "device/UpdateInfo.h"
#include "device/hard_panel.h"
#include "core/app_state.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "platform/codepage.h"
#include "platform/dynamic_library.h"
#include "platform/paths.h"
#include "platform/system.h"
#include <cstdio>

namespace device_link
{
namespace
{
    Functions bound;

    // Never destroyed: the library's thread may still call back while the process exits.
    juce::CriticalSection& eventTargetLock()
    {
        static auto* lock = never_deleted<juce::CriticalSection>();
        return *lock;
    }

    void postEvent (signed char code)
    {
        const juce::ScopedLock sl (eventTargetLock());
        if (hard_panel_instance != nullptr)
            post_my_message (*hard_panel_instance, my_message_commands::hidCallback, eventArgument (code));
    }

    // A call of the library, skipped (false) while its function is missing.
    template <typename Fn, typename... Args>
    bool callIfBound (Fn function, Args... args)
    {
        if (function == nullptr)
            return false;
        function (args...);
        return true;
    }

    template <typename Fn>
    void keep (Fn& slot, void* address)
    {
        slot = reinterpret_cast<Fn> (address);
    }
}

const Functions& functions() { return bound; }

void bind()
{
    bound = {};

    // One handle per bind, never closed: the library stays loaded until the process ends.
    auto opened = std::make_unique<platform::DynamicLibrary>();
    if (! opened->open (platform::program_folder(), "tarvolink.dll"))
    {
        platform::debug_output ("load tarvolink fail");
        return;
    }
    auto* library = never_deleted (std::move (opened));

    static const char* const names[] = {
        "initHIDCtrl", "SendUIPara", "getUIPara", "getDeviceInfo", "getConDeviceInfo", "getUpdateInfo",
        "SendUserPara", "getUserPara", "startGetUserPara", "getUIParaF10", "SendUIParaF10REB",
        "SendUIParaF10ECHO", "SendUIParaF10MIC", "SendUIParaF10Setting", "SaveF10Setting", "SetEnv",
        "SetProduct", "ClearPair", "SetDefault"
    };

    for (auto* name : names)
    {
        auto* address = library->find (name);
        const juce::String n (name);
        if      (n == "initHIDCtrl")          keep (bound.initHIDCtrl, address);
        else if (n == "SendUIPara")           keep (bound.SendUIPara, address);
        else if (n == "getUIPara")            keep (bound.getUIPara, address);
        else if (n == "getDeviceInfo")        keep (bound.getDeviceInfo, address);
        else if (n == "getConDeviceInfo")     keep (bound.getConDeviceInfo, address);
        else if (n == "getUpdateInfo")        keep (bound.getUpdateInfo, address);
        else if (n == "SendUIParaF10MIC")     keep (bound.SendUIParaF10MIC, address);
        else if (n == "SendUIParaF10Setting") keep (bound.SendUIParaF10Setting, address);
        else if (n == "SetEnv")               keep (bound.SetEnv, address);
        // the other ten are looked up and not kept
    }

    if (bound.initHIDCtrl != nullptr)
        bound.initHIDCtrl (hid_callback);
}

void sendParameterBlock (const DeviceParameterBlock* block)
{
    if (bound.SendUIPara == nullptr || block == nullptr)
        return;
    auto result = bound.SendUIPara (block->data());
    std::printf ("%d", result);
    std::fflush (stdout);
}

bool readParameterBlock (DeviceParameterBlock& block) { return callIfBound (bound.getUIPara, block.data()); }
bool readDeviceInfo (DeviceInfoRecord& record)        { return callIfBound (bound.getDeviceInfo, record.data()); }
bool readConnectedInfo (DeviceInfoRecord& record)     { return callIfBound (bound.getConDeviceInfo, record.data()); }
bool setEnv (int code, int argument)                  { return callIfBound (bound.SetEnv, code, argument); }

bool readUpdateInfo (UpdateInfo& info)
{
    return callIfBound (bound.getUpdateInfo, &info.version, info.text1, info.text2, info.notes);
}

bool sendPresetMic (const unsigned char* mic26)
{
    return mic26 != nullptr && callIfBound (bound.SendUIParaF10MIC, mic26);
}

bool sendPreset (const unsigned char* preset98)
{
    return preset98 != nullptr && callIfBound (bound.SendUIParaF10Setting, preset98);
}

bool editParameterBlock (DeviceParameterBlock& block, const std::function<void (DeviceParameterBlock&)>& change)
{
    const SharedStateLock lock;
    auto copy = block;
    change (copy);
    if (copy == block)
        return false;
    block = copy;
    sendParameterBlock (&block);
    return true;
}

void setEventTarget (hard_panel* page)
{
    const juce::ScopedLock sl (eventTargetLock());
    hard_panel_instance = page;
}

void clearEventTarget (hard_panel* page)
{
    const juce::ScopedLock sl (eventTargetLock());
    if (hard_panel_instance == page)
        hard_panel_instance = nullptr;
}

juce::String eventArgument (signed char code)
{
    return juce::String ((int) code);
}

}

void DEVICE_LINK_CALL hid_callback (signed char code)
{
    device_link::postEvent (code);
}

juce::String ansi_to_utf8 (const char* text)
{
    return platform::ansi_to_utf8 (text);
}
