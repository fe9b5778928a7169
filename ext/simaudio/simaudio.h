#pragma once
// The simulated device's own sound endpoints, created in the running sound server (PulseAudio or
// PipeWire's Pulse service) as a real USB device's appear when it is plugged in:
//
//   "Speakers (X USB Audio)"     a null sink; its monitor lets a test hear what was played
//   "Microphone (X USB Audio)"   a pipe source fed with a chosen signal (silence by default,
//                                a tone, the counter pattern or a WAV file)
//
// Without a reachable sound server nothing is created and every call is harmless.
// See README.md beside this header for the commands and an example.

#ifdef __cplusplus
#include "signal_generator.h"
#include <memory>

namespace simaudio
{
// True when a sound server answers (one is never started on demand).
bool sound_server_reachable();

// Removes endpoints that processes which no longer run left in the server, and their pipe folders.
void remove_leftovers();

class SimulatedEndpoints
{
public:
    // Creates the endpoints of model `model` (letters, digits, space and ._+- only; anything else
    // creates nothing). rate: 8000 to 192000; channels: 1 or 2.
    explicit SimulatedEndpoints (const std::string& model, int rate = 48000, int channels = 2);
    ~SimulatedEndpoints();   // removes them

    bool active() const;     // the endpoints exist
    std::string speakers() const;     // "Speakers (X USB Audio)"
    std::string speakersSinkName() const;   // the sink's name in the server (for PULSE_SINK)
    std::string microphone() const;   // "Microphone (X USB Audio)"
    int rate() const;
    int channels() const;

    // What the microphone sends from now on. False (signal unchanged) for an unreadable WAV file.
    bool setSignal (const Signal& signal);

    // Records what reaches the speakers (their monitor), interleaved 16-bit at our rate and channels.
    bool startListening();
    std::vector<std::int16_t> heard() const;
    void clearHeard();
    void stopListening();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;

    SimulatedEndpoints (const SimulatedEndpoints&) = delete;
    SimulatedEndpoints& operator= (const SimulatedEndpoints&) = delete;
};
}

extern "C" {
#endif

// One simulated device per process, for the device library. Each returns 1 on success, 0 otherwise.
int  simaudio_connect (const char* model);      // (re)creates the endpoints of the model
void simaudio_remove (void);                    // removes them (nothing without)
int  simaudio_set_format (int rate, int channels);   // for the next connect (default 48000, 2)
int  simaudio_set_signal (const char* spec);    // "silence", "tone [hz [amp]]", "counter", "wav <path>"

#ifdef __cplusplus
}
#endif
