#pragma once
// The default sound output through libout123 (Linux: its output modules, PulseAudio first;
// Windows: the win32 waveOut output built in). Kept open between sounds of one format.
// Used by the player's own thread while it runs, else by the player's caller.
#include <cstddef>
#include <cstdint>

struct out123_struct;

namespace mp3player
{
class AudioOutput
{
public:
    ~AudioOutput() { close(); }

    // Loads the output (on Linux an output module: done on a caller's thread, never on the
    // player's, so that unloading our library cannot wait on it). False without one.
    bool open();

    // Plays interleaved 16-bit stereo at `rate`, (re)starting the device for a new rate.
    // Blocks while the device's buffer is full. False when there is no working output.
    bool play (const std::int16_t* frames, std::size_t count, long rate);
    void drop();    // discards what is queued, at once
    void stopDevice();   // discards what is queued and closes the device; the output stays loaded
    void close();        // also unloads the output (may unload an output module: not on our thread)
    bool isOpen() const { return handle != nullptr; }

private:
    out123_struct* handle = nullptr;
    long startedRate = 0;
};
}
