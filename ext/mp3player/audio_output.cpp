#include "audio_output.h"
#include <out123.h>

namespace mp3player
{
namespace
{
    // How much the device queues where the output honours it (waveOut, ALSA): short, so that
    // volume changes are heard soon (Stop drops the queue anyway), long enough that the start
    // of a sound does not run dry (waveOut under Wine did at 0.1 s).
    const double deviceBufferSeconds = 0.2;
}

bool AudioOutput::open()
{
    if (handle != nullptr)
        return true;
    handle = out123_new();
    if (handle == nullptr)
        return false;
    out123_param_int (handle, OUT123_FLAGS, OUT123_QUIET);
    out123_param_float (handle, OUT123_DEVICEBUFFER, deviceBufferSeconds);
    out123_param_string (handle, OUT123_NAME, "deskpanel sound effects");
    if (out123_open (handle, nullptr, nullptr) != OUT123_OK)
    {
        close();
        return false;
    }
    return true;
}

bool AudioOutput::play (const std::int16_t* frames, std::size_t count, long rate)
{
    if (handle == nullptr)
        return false;
    if (startedRate != rate)
    {
        stopDevice();
        if (out123_start (handle, rate, 2, MPG123_ENC_SIGNED_16) != OUT123_OK)
            return false;
        startedRate = rate;
    }
    const auto bytes = count * 4;
    if (out123_play (handle, const_cast<std::int16_t*> (frames), bytes) != bytes)
    {
        stopDevice();   // tried again with the next sound
        return false;
    }
    return true;
}

void AudioOutput::drop()
{
    if (handle != nullptr && startedRate != 0)
        out123_drop (handle);
}

void AudioOutput::stopDevice()
{
    if (handle != nullptr && startedRate != 0)
    {
        out123_drop (handle);
        out123_stop (handle);
    }
    startedRate = 0;
}

void AudioOutput::close()
{
    if (handle == nullptr)
        return;
    stopDevice();
    out123_del (handle);
    handle = nullptr;
    startedRate = 0;
}
}
