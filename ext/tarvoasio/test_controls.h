#pragma once
// What a test (or a benchmark) sets and reads of the driver, as a stand-in for the sound
// card behind it: the signal its inputs deliver, a clock imposed from outside and a capture
// of what the host sends back. C names, looked up at run time in the loaded driver.
#include <stdint.h>

#if defined(_WIN32)
#define TARVO_ASIO_TEST_API extern "C" __declspec(dllexport)
#else
#define TARVO_ASIO_TEST_API extern "C" __attribute__ ((visibility ("default")))
#endif

// "silence", "tone HZ AMP" (the right channel at half the amplitude) or "ramp" (each frame
// one step up a 4096-step ramp from -0.5, distinct for every frame of a block). 1 taken, 0 not.
TARVO_ASIO_TEST_API int tarvo_asio_set_signal (const char* text);
// The sound card's clock locked to a rate from outside (0: its own clock, the default).
TARVO_ASIO_TEST_API void tarvo_asio_set_external_clock (double rate);
// Keeps the next `frames` frames (at most 65536) of input and output, from the next block on.
TARVO_ASIO_TEST_API int tarvo_asio_capture (int32_t frames);
// Once the capture is complete: copies it (interleaved stereo, input and output) and gives
// its length; 0 while it is not.
TARVO_ASIO_TEST_API int32_t tarvo_asio_captured (float* input, float* output, int32_t maxFrames);
// Blocks run since the driver was loaded, and the audio thread's processor time (ns).
TARVO_ASIO_TEST_API int64_t tarvo_asio_blocks (void);
TARVO_ASIO_TEST_API int64_t tarvo_asio_thread_cpu_ns (void);
// Blocks whose process call came back later than the block's period (the host overran).
TARVO_ASIO_TEST_API int64_t tarvo_asio_late_blocks (void);
