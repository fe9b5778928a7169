// The exported MPGE_ functions: one conversion at a time, kept in one encoder object.
#include "mp3encoder.h"
#include "file_source.h"
#include "wav_reader.h"

#include <lame/lame.h>
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#ifdef _WIN32
#define MPGE_EXPORT extern "C" __declspec(dllexport)
#else
#define MPGE_EXPORT extern "C" __attribute__((visibility ("default")))
#endif

namespace mp3encoder
{
namespace
{
// One processFrame step reads this many sample frames (one MPEG-1 layer III frame's worth).
const long framesPerStep = 1152;
// LAME's worst case for one call: 1.25 * samples + 7200 bytes.
const std::size_t mp3BufferBytes = framesPerStep * 5 / 4 + 7200;

class Encoder
{
public:
    ~Encoder() { release(); }   // also when the library is unloaded in the middle of a conversion

    std::mutex lock;

    void forget()
    {
        close();
        inputPath.clear();
        outputPath.clear();
        haveInput = haveOutput = false;
    }

    int setPath (int mode, const char* text)
    {
        if (text == nullptr)
            return MPGE_BAD_CALL;
        if (mode == MPGE_INPUT_FILE)
        {
            inputPath = text;
            haveInput = true;
            return MPGE_OK;
        }
        if (mode == MPGE_OUTPUT_FILE)
        {
            outputPath = text;
            haveOutput = true;
            return MPGE_OK;
        }
        return MPGE_BAD_CALL;
    }

    // Closes the files and the encoder; the paths stay for another conversion.
    void close()
    {
        release();
        steps = 0;
    }

    int detect()
    {
        close();
        if (! haveInput || ! haveOutput || inputPath.empty() || outputPath.empty())
            return MPGE_BAD_CALL;

        input = open_for_reading (inputPath.c_str());
        if (input == nullptr)
            return MPGE_INPUT_UNREADABLE;
        source = std::make_unique<FileSource> (input);

        switch (read_wav_header (*source, layout))
        {
            case WavStatus::ok:          break;
            case WavStatus::unreadable:  return fail (MPGE_INPUT_UNREADABLE);
            case WavStatus::notWav:
            case WavStatus::unsupported: return fail (MPGE_UNSUPPORTED_WAV);
        }

        // Before the output is created, which would empty the input.
        if (same_existing_file (inputPath.c_str(), outputPath.c_str()))
            return fail (MPGE_SAME_FILE);

        if (! startLame())
            return fail (MPGE_ENCODER_ERROR);

        output = create_for_writing (outputPath.c_str());
        if (output == nullptr)
            return fail (MPGE_OUTPUT_FAILED);

        framesLeft = layout.frames;
        // The last step both encodes what is left and finishes the file.
        steps = (int) std::min<std::uint64_t> (std::max<std::uint64_t> (1, (layout.frames + framesPerStep - 1) / framesPerStep),
                                               0x7fffffff);
        pcm.assign ((std::size_t) framesPerStep * 2, 0);
        mp3.assign (mp3BufferBytes, 0);
        state = State::encoding;
        return MPGE_OK;
    }

    int processFrame()
    {
        switch (state)
        {
            case State::idle:     return MPGE_BAD_CALL;
            case State::finished: return MPGE_FINISHED;
            case State::failed:   return failure;
            case State::encoding: break;
        }

        const long want = (long) std::min<std::uint64_t> (framesLeft, (std::uint64_t) framesPerStep);
        const long got = read_wav_frames (*source, layout, pcm.data(), want);
        if (got < 0)
            return fail (MPGE_INPUT_UNREADABLE);

        if (got > 0)
        {
            framesLeft -= (std::uint64_t) got;
            const int bytes = layout.channels == 2
                                  ? lame_encode_buffer_interleaved (lame, pcm.data(), (int) got, mp3.data(), (int) mp3.size())
                                  : lame_encode_buffer (lame, pcm.data(), pcm.data(), (int) got, mp3.data(), (int) mp3.size());
            if (bytes < 0)
                return fail (MPGE_ENCODER_ERROR);
            if (! write (mp3.data(), (std::size_t) bytes))
                return fail (MPGE_WRITE_ERROR);
        }

        // A file that ends before its header said is finished where it ends.
        if (got < want || framesLeft == 0)
            return finish();
        return MPGE_OK;
    }

    int steps = 0;
    enum class State { idle, encoding, finished, failed } state = State::idle;

private:
    std::string inputPath, outputPath;
    bool haveInput = false, haveOutput = false;

    std::FILE* input = nullptr;
    std::FILE* output = nullptr;
    std::unique_ptr<FileSource> source;
    WavLayout layout;
    lame_global_flags* lame = nullptr;
    std::uint64_t framesLeft = 0;
    int failure = MPGE_OK;
    std::vector<std::int16_t> pcm;
    std::vector<unsigned char> mp3;

    // The settings of `lame -V 2`: VBR (mtrh) quality 2, ReplayGain analysis and the LAME tag
    // (written into the first frame at the end), no ID3 tags.
    bool startLame()
    {
        lame = lame_init();
        if (lame == nullptr)
            return false;
        lame_set_num_channels (lame, layout.channels);
        lame_set_in_samplerate (lame, layout.sampleRate);
        lame_set_num_samples (lame, (unsigned long) std::min<std::uint64_t> (layout.frames, 0xffffffffu));
        lame_set_VBR (lame, vbr_default);
        lame_set_VBR_quality (lame, 2.0f);
        lame_set_findReplayGain (lame, 1);
        lame_set_bWriteVbrTag (lame, 1);
        lame_set_write_id3tag_automatic (lame, 0);
        return lame_init_params (lame) >= 0;
    }

    bool write (const void* data, std::size_t bytes)
    {
        return bytes == 0 || std::fwrite (data, 1, bytes, output) == bytes;
    }

    int finish()
    {
        const int bytes = lame_encode_flush (lame, mp3.data(), (int) mp3.size());
        if (bytes < 0)
            return fail (MPGE_ENCODER_ERROR);
        if (! write (mp3.data(), (std::size_t) bytes))
            return fail (MPGE_WRITE_ERROR);

        // The LAME tag goes into the first frame, written as a placeholder at the start.
        const auto tagBytes = lame_get_lametag_frame (lame, mp3.data(), mp3.size());
        if (tagBytes > 0 && tagBytes <= mp3.size())
            if (std::fflush (output) != 0 || ! seek_file (output, 0) || ! write (mp3.data(), tagBytes))
                return fail (MPGE_WRITE_ERROR);

        // A full disk often shows only when the buffer is written out or the file closed.
        const bool flushed = std::fflush (output) == 0 && std::ferror (output) == 0;
        const bool closed = std::fclose (output) == 0;
        output = nullptr;
        if (! (flushed && closed))
            return fail (MPGE_WRITE_ERROR);

        release();
        state = State::finished;
        return MPGE_FINISHED;
    }

    int fail (int code)
    {
        release();
        state = State::failed;
        failure = code;
        return code;
    }

    void release()
    {
        source.reset();
        if (input != nullptr)
            std::fclose (input);
        if (output != nullptr)
            std::fclose (output);
        if (lame != nullptr)
            lame_close (lame);
        input = output = nullptr;
        lame = nullptr;
        pcm = {};
        mp3 = {};
        state = State::idle;
    }
};

Encoder encoder;
}
}

using mp3encoder::encoder;
using Guard = std::lock_guard<std::mutex>;

MPGE_EXPORT int MPGE_CALL MPGE_initializeWork (void)
{
    Guard guard (encoder.lock);
    encoder.forget();
    return MPGE_OK;
}

MPGE_EXPORT int MPGE_CALL MPGE_endCoder (void)
{
    Guard guard (encoder.lock);
    encoder.forget();
    return MPGE_OK;
}

MPGE_EXPORT int MPGE_CALL MPGE_detectConfigure (void)
{
    Guard guard (encoder.lock);
    return encoder.detect();
}

MPGE_EXPORT int MPGE_CALL MPGE_processFrame (void)
{
    Guard guard (encoder.lock);
    return encoder.processFrame();
}

MPGE_EXPORT int MPGE_CALL MPGE_closeCoder (void)
{
    Guard guard (encoder.lock);
    const bool open = encoder.state != mp3encoder::Encoder::State::idle;
    encoder.close();
    return open ? MPGE_OK : MPGE_BAD_CALL;
}

MPGE_EXPORT int MPGE_CALL MPGE_setConfigure (int mode, int, const char* text)
{
    Guard guard (encoder.lock);
    return encoder.setPath (mode, text);
}

MPGE_EXPORT int MPGE_CALL MPGE_getConfigure (int mode, int* value)
{
    Guard guard (encoder.lock);
    if (value == nullptr || mode != MPGE_FRAME_STEPS || encoder.steps <= 0)
        return MPGE_BAD_CALL;
    *value = encoder.steps;
    return MPGE_OK;
}
