// The MP3 encoder library through its seven exported functions, loaded by path as the panel
// loads it, over a table of WAV files made here. Runs natively and, as a Windows program,
// under Wine.
#include "mp3_test_support.h"
#include "mp3encoder.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

using namespace mp3test;

namespace
{
const std::string libraryPath = native_path (MP3ENCODER_LIBRARY);

struct Encoder
{
    Library library { libraryPath };
    using Call = int (MPGE_CALL*) (void);
    Call initializeWork = library.get<Call> ("MPGE_initializeWork");
    Call endCoder = library.get<Call> ("MPGE_endCoder");
    Call detectConfigure = library.get<Call> ("MPGE_detectConfigure");
    Call processFrame = library.get<Call> ("MPGE_processFrame");
    Call closeCoder = library.get<Call> ("MPGE_closeCoder");
    int (MPGE_CALL* setConfigure) (int, int, const char*) = library.get<int (MPGE_CALL*) (int, int, const char*)> ("MPGE_setConfigure");
    int (MPGE_CALL* getConfigure) (int, int*) = library.get<int (MPGE_CALL*) (int, int*)> ("MPGE_getConfigure");

    bool complete() const
    {
        return initializeWork && endCoder && detectConfigure && processFrame && closeCoder && setConfigure && getConfigure;
    }
};

// The text the panel hands over: the ANSI code page on Windows, UTF-8 elsewhere.
std::string encoder_text (const std::string& utf8Path)
{
#ifdef _WIN32
    const auto wide = std::filesystem::u8path (utf8Path).wstring();
    char buffer[2048] = {};
    BOOL usedDefault = FALSE;
    WideCharToMultiByte (CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, buffer, 2000, nullptr, &usedDefault);
    return usedDefault ? std::string() : std::string (buffer);
#else
    return utf8Path;
#endif
}

struct Outcome
{
    int detect = -1, steps = -1, calls = 0, last = -1;
};

// The panel's order of calls for one conversion (a failed detect frees the library at once).
Outcome convert (Encoder& e, const std::string& in, const std::string& out)
{
    Outcome o;
    e.initializeWork();
    e.setConfigure (MPGE_INPUT_FILE, 0, encoder_text (in).c_str());
    e.setConfigure (MPGE_OUTPUT_FILE, 0, encoder_text (out).c_str());
    o.detect = e.detectConfigure();
    if (o.detect != MPGE_OK)
        return o;
    e.getConfigure (MPGE_FRAME_STEPS, &o.steps);
    do
    {
        o.last = e.processFrame();
        ++o.calls;
    } while (o.last == MPGE_OK && o.calls < o.steps + 100);
    e.closeCoder();
    e.endCoder();
    return o;
}

const int rate44 = 44100;
const Samples stereoTone = tone (rate44, 2, 1.0, 440.0, 0.5);
const Samples monoTone = tone (48000, 1, 0.8, 1000.0, 0.25);

Bytes riff_with (const std::vector<std::function<void (Bytes&)>>& chunks)
{
    Bytes body;
    put_id (body, "WAVE");
    for (auto& add : chunks)
        add (body);
    Bytes file;
    put_id (file, "RIFF");
    put32 (file, (std::uint32_t) body.size());
    file.insert (file.end(), body.begin(), body.end());
    return file;
}

auto chunk (const char* id, Bytes body) { return [id, body] (Bytes& b) { put_chunk (b, id, body); }; }
auto fmt (int tag, int channels, int rate, int bits) { return chunk ("fmt ", fmt_chunk_body (tag, channels, rate, bits)); }

Bytes rf64_file (const Samples& s, int rate, int channels, bool withDs64)
{
    const auto data = sample_bytes (s);
    Bytes f;
    put_id (f, "RF64");
    put32 (f, 0xFFFFFFFFu);
    put_id (f, "WAVE");
    if (withDs64)
    {
        Bytes ds;
        put64 (ds, 0);                  // RIFF size (not needed to read)
        put64 (ds, data.size());
        put64 (ds, s.size() / (size_t) channels);
        put32 (ds, 0);
        put_chunk (f, "ds64", ds);
    }
    put_chunk (f, "fmt ", fmt_chunk_body (1, channels, rate, 16));
    put_id (f, "data");
    put32 (f, 0xFFFFFFFFu);
    f.insert (f.end(), data.begin(), data.end());
    return f;
}

Bytes extensible_file (const Samples& s, int rate, int channels)
{
    Bytes f = fmt_chunk_body (0xFFFE, channels, rate, 16);
    put16 (f, 22);            // extension size
    put16 (f, 16);            // valid bits
    put32 (f, channels == 2 ? 3u : 4u);
    const unsigned char pcmGuid[16] = { 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                        0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71 };
    f.insert (f.end(), pcmGuid, pcmGuid + 16);
    return riff_with ({ chunk ("fmt ", f), chunk ("data", sample_bytes (s)) });
}

// A take whose writer never came back to fill in the sizes.
Bytes unfinished_take (const Samples& s, int rate, int channels)
{
    Bytes f;
    put_id (f, "RIFF");
    put32 (f, 0);
    put_id (f, "WAVE");
    put_chunk (f, "fmt ", fmt_chunk_body (1, channels, rate, 16));
    put_id (f, "data");
    put32 (f, 0);
    const auto data = sample_bytes (s);
    f.insert (f.end(), data.begin(), data.end());
    return f;
}

Bytes truncated_file (const Samples& s, int rate, int channels, size_t keepFrames)
{
    auto f = wav_file (s, rate, channels);
    f.resize (44 + keepFrames * (size_t) channels * 2 + 1);   // and half a sample more
    return f;
}

Samples frames_of (const Samples& s, int channels, size_t frames)
{
    return Samples (s.begin(), s.begin() + (long) (frames * (size_t) channels));
}

struct Case
{
    std::string name;
    std::function<Bytes()> input;      // null: no input file is written
    int detect, last;
    Samples expected = {};             // the samples the MP3 must carry (successes)
    int rate = 0, channels = 0;
    bool compareWithLame = false;
    std::string inName = "take.wav", outName = "take.mp3";
    // Replaces the output path (relative names are taken inside the test folder).
    std::function<std::string (const TempFolder&, const std::string& in)> outputPath = {};
};

void PrintTo (const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> cases()
{
    const Samples halfStereo = frames_of (stereoTone, 2, 20000);
    const Bytes text { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n' };
    std::vector<Case> c;
    c.push_back ({ "stereo tone", [] { return wav_file (stereoTone, rate44, 2); }, 0, 1, stereoTone, rate44, 2, true });
    c.push_back ({ "mono tone", [] { return wav_file (monoTone, 48000, 1); }, 0, 1, monoTone, 48000, 1, true });
    c.push_back ({ "RF64 with ds64", [] { return rf64_file (stereoTone, rate44, 2, true); }, 0, 1, stereoTone, rate44, 2 });
    c.push_back ({ "RF64 whose data runs to the end", [] { return rf64_file (monoTone, 48000, 1, false); }, 0, 1, monoTone, 48000, 1 });
    c.push_back ({ "JUNK, odd-sized and trailing chunks",
                   [] {
                       return riff_with ({ chunk ("JUNK", Bytes (28, 0)), fmt (1, 2, rate44, 16), chunk ("abcd", Bytes (5, 7)),
                                           chunk ("data", sample_bytes (stereoTone)), chunk ("LIST", Bytes (9, 'x')) });
                   },
                   0, 1, stereoTone, rate44, 2 });
    c.push_back ({ "WAVE_FORMAT_EXTENSIBLE 16-bit", [] { return extensible_file (stereoTone, rate44, 2); }, 0, 1, stereoTone, rate44, 2 });
    c.push_back ({ "data size 0 (take left by a crash)", [] { return unfinished_take (stereoTone, rate44, 2); }, 0, 1, stereoTone, rate44, 2 });
    c.push_back ({ "data size past the end (truncated)", [] { return truncated_file (stereoTone, rate44, 2, 20000); }, 0, 1, halfStereo, rate44, 2 });
    c.push_back ({ "no samples", [] { return wav_file ({}, rate44, 2); }, 0, 1, {}, rate44, 2 });
    c.push_back ({ "Chinese file names", [] { return wav_file (monoTone, 48000, 1); }, 0, 1, monoTone, 48000, 1, false,
                   "录音 take.wav", "保存 take.mp3" });

    c.push_back ({ "24-bit PCM", [] { return riff_with ({ fmt (1, 2, rate44, 24), chunk ("data", Bytes (600, 1)) }); }, 4, -1 });
    c.push_back ({ "8-bit PCM", [] { return riff_with ({ fmt (1, 1, rate44, 8), chunk ("data", Bytes (600, 1)) }); }, 4, -1 });
    c.push_back ({ "32-bit float", [] { return riff_with ({ fmt (3, 2, rate44, 32), chunk ("data", Bytes (800, 0)) }); }, 4, -1 });
    c.push_back ({ "three channels", [] { return riff_with ({ fmt (1, 3, rate44, 16), chunk ("data", Bytes (600, 0)) }); }, 4, -1 });
    c.push_back ({ "not a WAV", [text] { return text; }, 4, -1 });
    c.push_back ({ "empty file", [] { return Bytes(); }, 4, -1 });
    c.push_back ({ "WAVE without a data chunk", [] { return riff_with ({ fmt (1, 2, rate44, 16) }); }, 4, -1 });
    c.push_back ({ "data before fmt", [] { return riff_with ({ chunk ("data", Bytes (400, 0)), fmt (1, 2, rate44, 16) }); }, 4, -1 });
    c.push_back ({ "chunk size beyond the file",
                   [] { return riff_with ({ [] (Bytes& b) { put_id (b, "JUNK"); put32 (b, 1000000); put32 (b, 0); } }); }, 4, -1 });
    c.push_back ({ "input missing", nullptr, 3, -1 });

    auto same = [] (const TempFolder&, const std::string& in) { return in; };
    c.push_back ({ "output is the input", [] { return wav_file (stereoTone, rate44, 2); }, 6, -1, {}, 0, 0, false, "take.wav", "", same });
    c.push_back ({ "output is the input, spelt otherwise", [] { return wav_file (stereoTone, rate44, 2); }, 6, -1, {}, 0, 0, false,
                   "take.wav", "", [] (const TempFolder& t, const std::string&) { return t.path ("sub/../take.wav"); } });
    c.push_back ({ "output folder missing", [] { return wav_file (stereoTone, rate44, 2); }, 5, -1, {}, 0, 0, false,
                   "take.wav", "no such folder/take.mp3" });
    c.push_back ({ "output is a folder", [] { return wav_file (stereoTone, rate44, 2); }, 5, -1, {}, 0, 0, false, "take.wav", "sub" });
#ifndef _WIN32
    c.push_back ({ "output is a hard link to the input", [] { return wav_file (stereoTone, rate44, 2); }, 6, -1, {}, 0, 0, false,
                   "take.wav", "", [] (const TempFolder& t, const std::string& in) {
                       const auto link = t.path ("link.mp3");
                       return ::link (in.c_str(), link.c_str()) == 0 ? link : std::string ("link failed");
                   } });
    c.push_back ({ "input is a folder", [] { return Bytes(); }, 3, -1, {}, 0, 0, false, "sub", "take.mp3" });
    // /dev/full accepts the file but no byte written to it.
    c.push_back ({ "disk full", [] { return wav_file (stereoTone, rate44, 2); }, 0, 8, {}, 0, 0, false, "take.wav", "",
                   [] (const TempFolder&, const std::string&) { return std::string ("/dev/full"); } });
#endif
    return c;
}

bool lame_program_available()
{
#ifdef _WIN32
    return false;
#else
    return std::system ("command -v lame >/dev/null 2>&1") == 0;
#endif
}

class EncoderTable : public ::testing::TestWithParam<Case> {};

TEST_P (EncoderTable, ResultAndOutput)
{
    const auto& c = GetParam();
    TempFolder folder;
    ASSERT_FALSE (folder.folder().empty());
    std::filesystem::create_directory (std::filesystem::u8path (folder.path ("sub")));

    const auto in = folder.path (c.inName);
    if (c.input && c.inName != "sub")
        ASSERT_TRUE (write_file (in, c.input()));
    const auto inputBefore = read_file (in);
    const auto out = c.outputPath ? c.outputPath (folder, in) : folder.path (c.outName);
    const bool outputExisted = file_exists (out);

    const int filesBefore = open_file_count();
    Encoder encoder;
    ASSERT_TRUE (encoder.complete()) << libraryPath;
    const auto o = convert (encoder, in, out);
    encoder.library.unload();

    EXPECT_EQ (o.detect, c.detect);
    if (c.detect == MPGE_OK)
    {
        EXPECT_EQ (o.last, c.last);
        if (c.last == MPGE_FINISHED)
            EXPECT_EQ (o.calls, o.steps) << "mode 15 tells the number of processFrame steps";
    }

    // Nothing stays open, whatever happened; the input is never changed.
    if (filesBefore >= 0)
        EXPECT_EQ (open_file_count(), filesBefore);
    EXPECT_EQ (read_file (in), inputBefore);
    if (c.detect != MPGE_OK && ! outputExisted && c.detect != MPGE_SAME_FILE)
        EXPECT_FALSE (file_exists (out)) << "no output is left after a failure before encoding";

    if (c.last != MPGE_FINISHED)
        return;

    const auto mp3 = read_file (out);
    const auto decoded = decode_mp3 (mp3);
    if (c.expected.empty())
    {
        EXPECT_EQ (decoded.frames(), 0);
        return;
    }
    ASSERT_TRUE (decoded.ok);
    EXPECT_EQ (decoded.rate, c.rate);
    EXPECT_EQ (decoded.channels, c.channels);
    EXPECT_GE (decoded.encoderDelay, 0) << "the LAME tag is written";
    const long inputFrames = (long) (c.expected.size() / (size_t) c.channels);
    // The LAME tag tells the decoder the encoder's delay and padding, so the length is exact;
    // a decoder that ignores it would be off by at most these.
    EXPECT_EQ (decoded.frames(), inputFrames) << "delay " << decoded.encoderDelay << ", padding " << decoded.encoderPadding;

    if (inputFrames > c.rate / 2)
    {
        // The middle of the sound: same level and pitch on every channel.
        const size_t from = (size_t) c.rate / 10, count = (size_t) inputFrames - 2 * from;
        for (int ch = 0; ch < c.channels; ++ch)
        {
            const auto* a = c.expected.data() + from * (size_t) c.channels;
            const auto* b = decoded.samples.data() + from * (size_t) c.channels;
            EXPECT_NEAR (level_db (b, count, c.channels, ch), level_db (a, count, c.channels, ch), 0.5) << "channel " << ch;
            EXPECT_NEAR (crossings_per_second (b, count, c.channels, ch, c.rate),
                         crossings_per_second (a, count, c.channels, ch, c.rate), 4.0) << "channel " << ch;
        }
    }

    if (c.compareWithLame && lame_program_available())
    {
        const auto reference = folder.path ("reference.mp3");
        const auto command = "lame -V 2 --quiet '" + in + "' '" + reference + "'";
        ASSERT_EQ (std::system (command.c_str()), 0);
        const auto referenceFile = read_file (reference);
        const auto size = (double) mp3.size(), referenceSize = (double) referenceFile.size();
        std::printf ("[ %s ] ours %.0f bytes, lame -V 2 %.0f bytes%s\n", c.name.c_str(), size, referenceSize,
                     referenceFile == mp3 ? " (identical)" : "");
        EXPECT_NEAR (size, referenceSize, referenceSize * 0.03);
    }
}

std::string case_name (const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    for (char ch : info.param.name)
        if (std::isalnum ((unsigned char) ch))
            name += ch;
    return name + "_" + std::to_string (info.index);
}

INSTANTIATE_TEST_SUITE_P (Files, EncoderTable, ::testing::ValuesIn (cases()), case_name);

TEST (Encoder, CallsOutOfOrderAreRefused)
{
    TempFolder folder;
    const auto in = folder.path ("take.wav");
    ASSERT_TRUE (write_file (in, wav_file (stereoTone, rate44, 2)));
    Encoder e;
    ASSERT_TRUE (e.complete());
    int value = -5;

    e.initializeWork();
    EXPECT_EQ (e.processFrame(), MPGE_BAD_CALL);
    EXPECT_EQ (e.getConfigure (MPGE_FRAME_STEPS, &value), MPGE_BAD_CALL);
    EXPECT_EQ (value, -5);
    EXPECT_EQ (e.closeCoder(), MPGE_BAD_CALL);
    EXPECT_EQ (e.setConfigure (7, 0, "x"), MPGE_BAD_CALL);
    EXPECT_EQ (e.setConfigure (MPGE_INPUT_FILE, 0, nullptr), MPGE_BAD_CALL);
    EXPECT_EQ (e.setConfigure (MPGE_INPUT_FILE, 0, encoder_text (in).c_str()), MPGE_OK);
    EXPECT_EQ (e.detectConfigure(), MPGE_BAD_CALL) << "no output named";

    EXPECT_EQ (e.setConfigure (MPGE_OUTPUT_FILE, 0, encoder_text (folder.path ("a.mp3")).c_str()), MPGE_OK);
    ASSERT_EQ (e.detectConfigure(), MPGE_OK);
    EXPECT_EQ (e.getConfigure (MPGE_FRAME_STEPS, nullptr), MPGE_BAD_CALL);
    EXPECT_EQ (e.getConfigure (3, &value), MPGE_BAD_CALL);
    EXPECT_EQ (e.getConfigure (MPGE_FRAME_STEPS, &value), MPGE_OK);
    EXPECT_EQ (value, (44100 + 1151) / 1152);
    int last = MPGE_OK;
    for (int i = 0; i < value && last == MPGE_OK; ++i)
        last = e.processFrame();
    EXPECT_EQ (last, MPGE_FINISHED);
    EXPECT_EQ (e.processFrame(), MPGE_FINISHED) << "finished stays finished until closed";
    EXPECT_EQ (e.closeCoder(), MPGE_OK);
    EXPECT_EQ (e.processFrame(), MPGE_BAD_CALL);
    e.endCoder();
}

TEST (Encoder, TwoConversionsInARowWithOneLoad)
{
    TempFolder folder;
    Encoder e;
    ASSERT_TRUE (e.complete());
    for (int round = 0; round < 2; ++round)
    {
        const auto in = folder.path ("take" + std::to_string (round) + ".wav");
        const auto out = folder.path ("take" + std::to_string (round) + ".mp3");
        ASSERT_TRUE (write_file (in, wav_file (round == 0 ? stereoTone : monoTone, round == 0 ? rate44 : 48000, round == 0 ? 2 : 1)));
        const auto o = convert (e, in, out);
        EXPECT_EQ (o.last, MPGE_FINISHED);
        EXPECT_EQ (decode_mp3 (read_file (out)).channels, round == 0 ? 2 : 1);
    }
}

TEST (Encoder, UnloadInTheMiddleLeavesNothingOpen)
{
    TempFolder folder;
    const auto in = folder.path ("take.wav"), out = folder.path ("take.mp3");
    ASSERT_TRUE (write_file (in, wav_file (stereoTone, rate44, 2)));
    const int filesBefore = open_file_count();
    {
        Encoder e;
        ASSERT_TRUE (e.complete());
        e.initializeWork();
        e.setConfigure (MPGE_INPUT_FILE, 0, encoder_text (in).c_str());
        e.setConfigure (MPGE_OUTPUT_FILE, 0, encoder_text (out).c_str());
        ASSERT_EQ (e.detectConfigure(), MPGE_OK);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ (e.processFrame(), MPGE_OK);
    }
    if (filesBefore >= 0)
        EXPECT_EQ (open_file_count(), filesBefore);
    EXPECT_TRUE (remove_file (out)) << "the output is closed (Windows refuses to delete an open file)";
    EXPECT_TRUE (remove_file (in));

    ASSERT_TRUE (write_file (in, wav_file (stereoTone, rate44, 2)));
    Encoder again;
    EXPECT_EQ (convert (again, in, out).last, MPGE_FINISHED);
}
}
