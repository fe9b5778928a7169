#pragma once
// The sound player library ("libmp3.dll" on Windows, "liblibmp3.so" on Linux): eleven C
// functions around one current sound, played on the library's own thread to the default
// sound output. Callers load the library at run time and look the functions up by name; this
// header documents them and serves our own tests. See README.md beside it.
#include <wchar.h>

#ifdef _WIN32
#define MP3PLAYER_CALL __cdecl
#else
#define MP3PLAYER_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Makes the file the current sound in place of any earlier one (which stops). The path is a
// wide string: UTF-16 on Windows, UTF-32 (wchar_t) on Linux, where it becomes a UTF-8 name.
// 0: loaded; -1: not a playable MP3 file, and then nothing is loaded.
int MP3PLAYER_CALL Load (const wchar_t* path);
// Stops, closes the sound and the output and ends the library's thread.
int MP3PLAYER_CALL Cleanup (void);
// Starts (or resumes) the current sound and returns at once. -1 when nothing is loaded.
int MP3PLAYER_CALL Play (void);
int MP3PLAYER_CALL Pause (void);
// Stops at once; the next Play starts from the beginning.
int MP3PLAYER_CALL Stop (void);
// 1 once the sound is not playing (ended, stopped, paused), 0 when timeoutMs ran out first;
// a negative timeout waits without limit.
int MP3PLAYER_CALL WaitForCompletion (int timeoutMs);
// Level in hundredths of a decibel, -10000 (silence) to 0 (full level); clamped. Takes effect
// on the sound that plays.
int MP3PLAYER_CALL SetVolume (int level);
int MP3PLAYER_CALL GetVolume (void);
// Milliseconds; -1 when nothing is loaded or the length is unknown.
long long MP3PLAYER_CALL GetDuration (void);
long long MP3PLAYER_CALL GetCurrentPosition (void);
// Moves the play position (currentMs < 0 leaves it) and sets where the sound ends
// (stopMs < 0: at its end). -1 when nothing is loaded.
int MP3PLAYER_CALL SetPositions (long long currentMs, long long stopMs);

#ifdef __cplusplus
}
#endif
