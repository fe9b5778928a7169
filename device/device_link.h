#pragma once
#include <juce_core/juce_core.h>
#include <functional>
#include "device/DeviceParameterBlock.h"

class hard_panel;
struct DeviceInfoRecord;
struct UpdateInfo;

#if JUCE_WINDOWS
 #define DEVICE_LINK_CALL __cdecl
#else
 #define DEVICE_LINK_CALL
#endif

// The binding of the device control library (tarvolink): loaded by name from the program
// folder when the device page is built, never unloaded. Every call is skipped while its
// function is missing; all of them are made on the GUI thread.
namespace device_link
{
    using EventCallback          = void (DEVICE_LINK_CALL*) (signed char code);
    using InitHIDCtrlFn          = int (DEVICE_LINK_CALL*) (EventCallback);
    using SendUIParaFn           = int (DEVICE_LINK_CALL*) (const unsigned char* block27);
    using GetUIParaFn            = int (DEVICE_LINK_CALL*) (unsigned char* block27);
    using GetDeviceInfoFn        = int (DEVICE_LINK_CALL*) (unsigned char* record250);
    using GetUpdateInfoFn        = int (DEVICE_LINK_CALL*) (int* version, char* text20a, char* text20b, char* notes1024);
    using SendUIParaF10MICFn     = int (DEVICE_LINK_CALL*) (const unsigned char* mic26);
    using SendUIParaF10SettingFn = int (DEVICE_LINK_CALL*) (const unsigned char* preset98);
    using SetEnvFn               = int (DEVICE_LINK_CALL*) (int code, int argument);

    // The nine functions the panel keeps (null while missing).
    struct Functions
    {
        InitHIDCtrlFn initHIDCtrl = nullptr;
        SendUIParaFn SendUIPara = nullptr;
        GetUIParaFn getUIPara = nullptr;
        GetDeviceInfoFn getDeviceInfo = nullptr;
        GetDeviceInfoFn getConDeviceInfo = nullptr;
        GetUpdateInfoFn getUpdateInfo = nullptr;
        SendUIParaF10MICFn SendUIParaF10MIC = nullptr;
        SendUIParaF10SettingFn SendUIParaF10Setting = nullptr;
        SetEnvFn SetEnv = nullptr;
    };
    const Functions& functions();

    // Loads the library, looks up its nineteen names, keeps nine and registers hid_callback.
    // Each call starts from nothing bound, so a failed load leaves every call skipped.
    void bind();

    // SendUIPara, its result written to the standard output as "%d" (no line end).
    void sendParameterBlock (const DeviceParameterBlock* block);

    // The other calls; each returns false (and does nothing) when its function is missing.
    bool readParameterBlock (DeviceParameterBlock& block);
    bool readDeviceInfo (DeviceInfoRecord& record);
    bool readConnectedInfo (DeviceInfoRecord& record);
    bool readUpdateInfo (UpdateInfo& info);
    bool setEnv (int code, int argument);
    bool sendPresetMic (const unsigned char* mic26);
    bool sendPreset (const unsigned char* preset98);

    // Every user edit of the block: under device_param_lock, change a copy, and only if it
    // differs from the block store it and send it. True when it was stored and sent.
    bool editParameterBlock (DeviceParameterBlock& block, const std::function<void (DeviceParameterBlock&)>& change);

    // hard_panel_instance is set and cleared only through these, under a lock that is never
    // destroyed; hid_callback checks and posts under the same lock, so no event reaches a
    // page after the start of its destructor.
    void setEventTarget (hard_panel* page);
    void clearEventTarget (hard_panel* page);

    // The event argument: the code as signed decimal text (0xF0 gives "-16").
    juce::String eventArgument (signed char code);
}

// The codes of the library's device events (the callback's argument).
namespace device_events
{
    enum Code : int
    {
        removed                 = 1,
        connected               = 2,
        newParameters           = 3,
        newBatteryValue         = 4,
        updateInfo              = 5,
        updateInfoAndParameters = 6,
        connecting              = 7,
        timedOut                = 10,   // communication timed out twice
        pairedUnitInfo          = 15,   // the paired (wireless) unit's information
        pairedUnitState         = 16
    };
}

// The event callback handed to initHIDCtrl; runs on the library's thread and only posts
// "hid_callback" to the device page.
void DEVICE_LINK_CALL hid_callback (signed char code);

// Text in the system code page (zero-terminated) as UTF-8.
juce::String ansi_to_utf8 (const char* text);
