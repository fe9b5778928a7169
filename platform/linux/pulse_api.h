#pragma once
#include <pulse/pulseaudio.h>

namespace platform
{
// The Pulse sound server's client library (libpulse, PulseAudio's or PipeWire's) is loaded at
// run time when a sound device is first needed, the way the maker's libraries are: the panel
// does not link it, so starting the panel loads neither it nor the twenty-odd libraries it
// pulls in, and a system without it simply has no endpoints. Its header only supplies the
// declarations the function pointers are typed from.
#define DESKPANEL_PULSE_FUNCTIONS(X)                                                              \
    X (pa_channel_map_init_stereo)                                                                \
    X (pa_context_connect) X (pa_context_disconnect) X (pa_context_get_server_info)               \
    X (pa_context_get_sink_info_list) X (pa_context_get_source_info_list)                         \
    X (pa_context_get_state) X (pa_context_new) X (pa_context_set_state_callback)                 \
    X (pa_context_set_subscribe_callback) X (pa_context_subscribe) X (pa_context_unref)           \
    X (pa_mainloop_dispatch) X (pa_mainloop_free) X (pa_mainloop_get_api) X (pa_mainloop_iterate)    \
    X (pa_mainloop_new) X (pa_mainloop_poll) X (pa_mainloop_prepare)                              \
    X (pa_operation_get_state) X (pa_operation_unref)                                             \
    X (pa_stream_connect_playback) X (pa_stream_connect_record) X (pa_stream_cork)                \
    X (pa_stream_disconnect) X (pa_stream_drop) X (pa_stream_flush) X (pa_stream_get_state)       \
    X (pa_stream_get_buffer_attr) X (pa_stream_set_buffer_attr) X (pa_stream_new) X (pa_stream_peek) \
    X (pa_stream_set_overflow_callback) X (pa_stream_set_state_callback)                          \
    X (pa_stream_set_underflow_callback) X (pa_stream_unref) X (pa_stream_writable_size)          \
    X (pa_stream_write)                                                                           \
    X (pa_threaded_mainloop_free) X (pa_threaded_mainloop_get_api) X (pa_threaded_mainloop_lock)  \
    X (pa_threaded_mainloop_new) X (pa_threaded_mainloop_signal) X (pa_threaded_mainloop_start)   \
    X (pa_threaded_mainloop_stop) X (pa_threaded_mainloop_unlock) X (pa_threaded_mainloop_wait)

struct PulseApi
{
#define DESKPANEL_PULSE_MEMBER(name) decltype (&::name) name = nullptr;
    DESKPANEL_PULSE_FUNCTIONS (DESKPANEL_PULSE_MEMBER)
#undef DESKPANEL_PULSE_MEMBER
};

// The library's functions, loaded by the first call (on any thread) and kept until the process
// ends; null when the library or one of the functions is missing.
const PulseApi* pulse_api();
}
