#pragma once
// The calls our simulated tarvolink library exports: the device control calls the panel
// looks up by name, and a control interface (sim_*) for tests and tools. All cdecl, C names.
// The panel never includes this file; it finds the calls by name at run time.
#include <stdint.h>

#if defined(_WIN32)
 #define TARVOLINK_CALL __cdecl
 #if defined(TARVOLINK_BUILDING)
  #define TARVOLINK_API extern "C" __declspec(dllexport)
 #else
  #define TARVOLINK_API extern "C" __declspec(dllimport)
 #endif
#else
 #define TARVOLINK_CALL
 #define TARVOLINK_API extern "C" __attribute__((visibility ("default")))
#endif

typedef void (TARVOLINK_CALL* tarvolink_event_callback) (signed char code);

// ---- device control calls (every result is ignored by the panel except SendUIPara's)
TARVOLINK_API int TARVOLINK_CALL initHIDCtrl (tarvolink_event_callback callback);
TARVOLINK_API int TARVOLINK_CALL SendUIPara (const unsigned char* block27);   // 0 taken, -1 no device
TARVOLINK_API int TARVOLINK_CALL getUIPara (unsigned char* block27);
TARVOLINK_API int TARVOLINK_CALL getDeviceInfo (unsigned char* record250);
TARVOLINK_API int TARVOLINK_CALL getConDeviceInfo (unsigned char* record250);
TARVOLINK_API int TARVOLINK_CALL getUpdateInfo (int* version, char* text20a, char* text20b, char* notes1024);
TARVOLINK_API int TARVOLINK_CALL SendUIParaF10MIC (const unsigned char* mic26);
TARVOLINK_API int TARVOLINK_CALL SendUIParaF10Setting (const unsigned char* preset98);
TARVOLINK_API int TARVOLINK_CALL SetEnv (int code, int argument);
// Looked up by the panel but never called: they answer 0 and do nothing.
TARVOLINK_API int TARVOLINK_CALL SendUserPara (void);
TARVOLINK_API int TARVOLINK_CALL getUserPara (void);
TARVOLINK_API int TARVOLINK_CALL startGetUserPara (void);
TARVOLINK_API int TARVOLINK_CALL getUIParaF10 (void);
TARVOLINK_API int TARVOLINK_CALL SendUIParaF10REB (void);
TARVOLINK_API int TARVOLINK_CALL SendUIParaF10ECHO (void);
TARVOLINK_API int TARVOLINK_CALL SaveF10Setting (void);
TARVOLINK_API int TARVOLINK_CALL SetProduct (void);
TARVOLINK_API int TARVOLINK_CALL ClearPair (void);
TARVOLINK_API int TARVOLINK_CALL SetDefault (void);

// ---- control interface: each schedules the change and its events and returns at once
// (0 done, -1 refused). Events are reported on the library's thread, in call order.
TARVOLINK_API int TARVOLINK_CALL sim_command (const char* line, char* reply, int replySize);   // devicesim's commands
TARVOLINK_API int TARVOLINK_CALL sim_connect (const char* model);         // events 7, 2, 3, 15, 4
TARVOLINK_API int TARVOLINK_CALL sim_remove (void);                       // event 1
TARVOLINK_API int TARVOLINK_CALL sim_set_battery (int raw);               // byte 22, event 4
TARVOLINK_API int TARVOLINK_CALL sim_set_paired_online (int online);      // bytes 25, 26; events 16 (15, 3)
TARVOLINK_API int TARVOLINK_CALL sim_set_parameters (const unsigned char* block27);   // event 3
TARVOLINK_API int TARVOLINK_CALL sim_set_parameter (int index, int value);            // event 3
TARVOLINK_API int TARVOLINK_CALL sim_set_update_info (int version, const char* text1, const char* text2,
                                                      const char* notes, int withParameters);   // event 5 or 6
TARVOLINK_API int TARVOLINK_CALL sim_set_info_field (int record, int field, const char* text); // 0 device, 1 paired
TARVOLINK_API int TARVOLINK_CALL sim_timeout (void);                      // event 10
TARVOLINK_API int TARVOLINK_CALL sim_event (int code);                    // any code, reported as a signed byte
TARVOLINK_API int TARVOLINK_CALL sim_set_autoconnect (int delayMs, const char* model);   // for the next initHIDCtrl; -1 off
TARVOLINK_API int TARVOLINK_CALL sim_reset (void);                        // power-on state, nothing pending
TARVOLINK_API int TARVOLINK_CALL sim_wait_idle (int timeoutMs);           // 0 once every event is reported

// ---- what the device knows
TARVOLINK_API int TARVOLINK_CALL sim_is_connected (void);
TARVOLINK_API int TARVOLINK_CALL sim_get_parameters (unsigned char* block27);
TARVOLINK_API int TARVOLINK_CALL sim_send_count (void);                   // SendUIPara calls since reset
TARVOLINK_API int TARVOLINK_CALL sim_sent_block (int index, unsigned char* block27);   // 0 first; -1 last
TARVOLINK_API int TARVOLINK_CALL sim_last_env (int* code, int* argument);              // returns the SetEnv count
TARVOLINK_API int TARVOLINK_CALL sim_events_reported (void);
