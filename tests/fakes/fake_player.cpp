// A stand-in for the sound player library that plays nothing and writes down every call it
// gets, so the pad's calls can be checked without a sound server. Built as
// tests/variants/fake_player (all eleven functions) and fake_player_no_play (without Play);
// the tests put it into a program folder under the player library's name.
#include <mutex>
#include <string>
#include <algorithm>
#include <cwchar>

#if defined(_WIN32)
 #define FAKE_EXPORT extern "C" __declspec(dllexport)
#else
 #define FAKE_EXPORT extern "C" __attribute__((visibility ("default")))
#endif

namespace
{
    std::mutex lock;
    std::string calls;

    void note (const std::string& line)
    {
        std::lock_guard<std::mutex> guard (lock);
        calls += line + "\n";
    }

    std::string utf8 (const wchar_t* text)
    {
        std::string out;
        for (; text != nullptr && *text != 0; ++text)
        {
            auto c = (unsigned long) *text;
           #if defined(_WIN32)
            if (c >= 0xd800 && c <= 0xdbff && text[1] >= 0xdc00 && text[1] <= 0xdfff)
                c = 0x10000 + ((c - 0xd800) << 10) + ((unsigned long) *++text - 0xdc00);
           #endif
            if (c < 0x80)
                out += (char) c;
            else if (c < 0x800)
                out += { (char) (0xc0 | (c >> 6)), (char) (0x80 | (c & 0x3f)) };
            else if (c < 0x10000)
                out += { (char) (0xe0 | (c >> 12)), (char) (0x80 | ((c >> 6) & 0x3f)), (char) (0x80 | (c & 0x3f)) };
            else
                out += { (char) (0xf0 | (c >> 18)), (char) (0x80 | ((c >> 12) & 0x3f)),
                         (char) (0x80 | ((c >> 6) & 0x3f)), (char) (0x80 | (c & 0x3f)) };
        }
        return out;
    }
}

FAKE_EXPORT int Load (const wchar_t* path)            { note ("Load " + utf8 (path)); return 0; }
FAKE_EXPORT int Cleanup()                             { note ("Cleanup"); return 0; }
#if ! defined(FAKE_WITHOUT_PLAY)
FAKE_EXPORT int Play()                                { note ("Play"); return 0; }
#endif
FAKE_EXPORT int Pause()                               { note ("Pause"); return 0; }
FAKE_EXPORT int Stop()                                { note ("Stop"); return 0; }
FAKE_EXPORT int WaitForCompletion (int)               { return 1; }
FAKE_EXPORT int SetVolume (int level)                 { note ("SetVolume " + std::to_string (level)); return 0; }
FAKE_EXPORT int GetVolume()                           { return 0; }
FAKE_EXPORT long long GetDuration()                   { return -1; }
FAKE_EXPORT long long GetCurrentPosition()            { return 0; }
FAKE_EXPORT int SetPositions (long long, long long)   { return -1; }

// For the tests: every call since the last clear, one a line, copied into the buffer (cut to
// fit, always terminated); the length of the whole text.
FAKE_EXPORT int fake_player_calls (char* buffer, int size)
{
    std::lock_guard<std::mutex> guard (lock);
    if (size > 0)
    {
        auto n = std::min ((size_t) size - 1, calls.size());
        calls.copy (buffer, n);
        buffer[n] = 0;
    }
    return (int) calls.size();
}

FAKE_EXPORT void fake_player_clear()
{
    std::lock_guard<std::mutex> guard (lock);
    calls.clear();
}
