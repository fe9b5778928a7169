// The eleven exported functions of the player library.
#include "mp3player.h"
#include "player.h"
#include <string>

#ifdef _WIN32
#define MP3PLAYER_EXPORT extern "C" __declspec(dllexport)
#else
#define MP3PLAYER_EXPORT extern "C" __attribute__((visibility ("default")))
#endif

using mp3player::the_player;

namespace
{
#ifndef _WIN32
// wchar_t is UTF-32 here; file names are UTF-8. Empty for text that is not valid Unicode.
std::string utf8_of (const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text)
    {
        const auto c = (std::uint32_t) *text;
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return {};
        if (c < 0x80)
            out += (char) c;
        else if (c < 0x800)
            out += { (char) (0xC0 | (c >> 6)), (char) (0x80 | (c & 0x3F)) };
        else if (c < 0x10000)
            out += { (char) (0xE0 | (c >> 12)), (char) (0x80 | ((c >> 6) & 0x3F)), (char) (0x80 | (c & 0x3F)) };
        else
            out += { (char) (0xF0 | (c >> 18)), (char) (0x80 | ((c >> 12) & 0x3F)), (char) (0x80 | ((c >> 6) & 0x3F)),
                     (char) (0x80 | (c & 0x3F)) };
    }
    return out;
}
#endif
}

MP3PLAYER_EXPORT int MP3PLAYER_CALL Load (const wchar_t* path)
{
#ifdef _WIN32
    return the_player().load (path);
#else
    const auto name = path != nullptr ? utf8_of (path) : std::string();
    return the_player().load (name.c_str());
#endif
}

MP3PLAYER_EXPORT int MP3PLAYER_CALL Cleanup (void)
{
    the_player().cleanup();
    return 0;
}

MP3PLAYER_EXPORT int MP3PLAYER_CALL Play (void)               { return the_player().play(); }
MP3PLAYER_EXPORT int MP3PLAYER_CALL Pause (void)              { return the_player().pause(); }
MP3PLAYER_EXPORT int MP3PLAYER_CALL Stop (void)               { return the_player().stop(); }
MP3PLAYER_EXPORT int MP3PLAYER_CALL WaitForCompletion (int t) { return the_player().waitForCompletion (t); }
MP3PLAYER_EXPORT int MP3PLAYER_CALL SetVolume (int level)     { return the_player().setVolume (level); }
MP3PLAYER_EXPORT int MP3PLAYER_CALL GetVolume (void)          { return the_player().getVolume(); }
MP3PLAYER_EXPORT long long MP3PLAYER_CALL GetDuration (void)  { return the_player().durationMs(); }
MP3PLAYER_EXPORT long long MP3PLAYER_CALL GetCurrentPosition (void) { return the_player().positionMs(); }
MP3PLAYER_EXPORT int MP3PLAYER_CALL SetPositions (long long currentMs, long long stopMs)
{
    return the_player().setPositions (currentMs, stopMs);
}

#ifdef _WIN32
// Freed by FreeLibrary (reserved == null): nothing of ours runs any more, since the player
// thread keeps the library loaded while it lives. At process exit (reserved != null) other
// threads are already gone, possibly holding our lock: touch nothing.
extern "C" BOOL WINAPI DllMain (HINSTANCE, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        mp3player::destroy_player_at_unload();
    return TRUE;
}
#endif
