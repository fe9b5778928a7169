// The MP3 export's call sequence, results and log, against a stand-in encoder library whose
// behaviour each test chooses (tests/fakes/fake_mpge.cpp).
#include <gtest/gtest.h>
#include "recorder/mp3_converter.h"
#include "platform/codepage.h"
#include "platform/dynamic_library.h"
#include "support/program_folder.h"

#if JUCE_WINDOWS
#include <windows.h>
#endif

namespace
{
    const juce::String separator = juce::String::repeatedString ("=", 53) + "\r\n";

    // Whether a library of this Windows name is mapped into the process now.
    bool library_loaded (const juce::String& windowsName)
    {
#if JUCE_WINDOWS
        return GetModuleHandleW (windowsName.toWideCharPointer()) != nullptr;
#else
        const auto maps = juce::File ("/proc/self/maps").loadFileAsString();
        return maps.contains ("/" + platform::DynamicLibrary::nativeName (windowsName) + "\n");
#endif
    }

    // A program folder with the stand-in encoder installed as mp3.dll, and a take to encode.
    struct EncoderFixture
    {
        explicit EncoderFixture (const char* library = FAKE_MPGE_LIBRARY)
        {
            if (library != nullptr)
                juce::File (library).copyFileTo (encoderFile());
            input = program.file ("\\wav\\data03957.wav");
            input.replaceWithText ("RIFF");
            output = program.folder().getChildFile ("Desktop").getChildFile ("song.mp3");
            output.getParentDirectory().createDirectory();
        }

        juce::File encoderFile() const { return program.folder().getChildFile (platform::DynamicLibrary::nativeName ("mp3.dll")); }
        void behave (const char* spec) const { program.folder().getChildFile ("fake_mpge.txt").replaceWithText (spec); }

        juce::StringArray calls() const
        {
            juce::MemoryBlock bytes;
            program.folder().getChildFile ("fake_mpge_trace.txt").loadFileAsData (bytes);
            const auto text = platform::ansi_to_utf8 (bytes.toString().toStdString());
            juce::StringArray lines;
            lines.addLines (text);
            lines.removeEmptyStrings();
            program.folder().getChildFile ("fake_mpge_trace.txt").deleteFile();
            return lines;
        }

        juce::String log() const { return program.file ("\\log.log").loadFileAsString(); }

        int convert (std::function<juce::Time()> clock = {}) const
        {
            mp3_converter converter;
            EXPECT_EQ (converter.setFiles (input.getFullPathName(), output.getFullPathName()), 0);
            if (clock)
                converter.clock = clock;
            return converter.convert();
        }

        ScopedProgramFolder program;
        juce::File input, output;
    };

    juce::Time third_of_january() { return juce::Time (2024, 0, 3, 9, 5, 7, 0, true); }

    // The handle line of a successful load: eight hex digits, not all zero.
    void expect_loaded_lines (const juce::String& entry)
    {
        EXPECT_TRUE (entry.startsWith (separator + "load mp3.dll fail?lasterror:")) << entry;
        const auto handle = entry.fromFirstOccurrenceOf ("loadlibrary return:", false, false).upToFirstOccurrenceOf ("\r\n", false, false);
        EXPECT_EQ (handle.length(), 8) << entry;
        EXPECT_TRUE (handle.containsOnly ("0123456789ABCDEF")) << handle;
        EXPECT_NE (handle, "00000000");
    }

    juce::String load_lines_of (const juce::String& entry)
    {
        // The separator line, the load line and the handle line.
        auto rest = entry;
        juce::String lines;
        for (int i = 0; i < 3; ++i)
        {
            lines += rest.upToFirstOccurrenceOf ("\r\n", true, false);
            rest = rest.fromFirstOccurrenceOf ("\r\n", false, false);
        }
        return lines;
    }
}

TEST (Mp3Converter, WithoutTheLibraryLogsThreeLinesAndFails)
{
    EncoderFixture fixture (nullptr);
    EXPECT_EQ (fixture.convert(), -1);
    // 0x7E: the module was not found, as Windows' loader reports it.
    EXPECT_EQ (fixture.log(), separator + "load mp3.dll fail?lasterror:0000007E\r\n" + "loadlibrary return:00000000\r\n");
    EXPECT_FALSE (fixture.output.exists());
}

TEST (Mp3Converter, CallsTheEncoderInTheFixedOrderAndLogsTheEntry)
{
    EncoderFixture fixture;
    fixture.behave ("detect=0 frames=3 last=1");
    EXPECT_EQ (fixture.convert (third_of_january), 0);

    const juce::StringArray expected {
        "initializeWork",
        "setConfigure 1 0 " + fixture.input.getFullPathName(),
        "setConfigure 2 0 " + fixture.output.getFullPathName(),
        "detectConfigure",
        "getConfigure 15",
        "processFrame", "processFrame", "processFrame", "processFrame",
        "closeCoder",
        "endCoder"
    };
    EXPECT_EQ (fixture.calls(), expected);
    EXPECT_EQ (fixture.output.loadFileAsString(), "FAKE MP3\nframe\nframe\nframe\n");

    const auto entry = fixture.log();
    expect_loaded_lines (entry);
    EXPECT_EQ (entry.fromFirstOccurrenceOf ("loadlibrary return:", false, false).fromFirstOccurrenceOf ("\r\n", false, false),
               "mp3,convert fail?,detect config return value:0,time is:2024-0-3,9:5:7\r\n"
               "infile:\r\n" +
                   fixture.input.getFullPathName() + "\r\n"
                                                     "outfile:\r\n" +
                   fixture.output.getFullPathName());

    EXPECT_FALSE (library_loaded ("mp3.dll"));
}

TEST (Mp3Converter, ASecondEntryStartsOnTheLineOfTheFirstOutputPath)
{
    EncoderFixture fixture;
    fixture.behave ("detect=0 frames=1 last=1");
    EXPECT_EQ (fixture.convert (third_of_january), 0);
    const auto first = fixture.log();
    EXPECT_EQ (fixture.convert (third_of_january), 0);
    const auto both = fixture.log();

    ASSERT_TRUE (both.startsWith (first));
    EXPECT_TRUE (first.endsWith ("outfile:\r\n" + fixture.output.getFullPathName()));
    EXPECT_TRUE (both.substring (first.length()).startsWith (separator + "load mp3.dll fail?"));
    EXPECT_EQ (both.substring (first.length()).length(), first.length());
}

TEST (Mp3Converter, SucceedsOnlyWhenTheEncoderFinishedTheFile)
{
    struct Case
    {
        const char* behaviour;
        int result;
        bool framesCalled;
        int detectShown;
    };
    const Case cases[] = {
        { "detect=0 frames=2 last=1", 0, true, 0 },
        { "detect=0 frames=0 last=1", 0, true, 0 },    // a take too short for a frame
        { "detect=0 frames=2 last=8", -1, true, 0 },   // a write error half-way (disk full)
        { "detect=0 frames=5 last=7", -1, true, 0 },   // the encoder failed
        { "detect=0 frames=1 last=2", -1, true, 0 },
        { "detect=3 frames=2 last=1", -1, false, 3 },   // the take cannot be read
        { "detect=4 frames=2 last=1", -1, false, 4 },   // not a WAV it encodes
        { "detect=6 frames=2 last=1", -1, false, 6 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.behaviour);
        EncoderFixture fixture;
        fixture.behave (c.behaviour);
        EXPECT_EQ (fixture.convert (third_of_january), c.result);

        const auto calls = fixture.calls();
        EXPECT_EQ (calls.contains ("processFrame"), c.framesCalled);
        EXPECT_EQ (calls.contains ("closeCoder"), c.framesCalled);
        EXPECT_EQ (calls.contains ("endCoder"), c.framesCalled);
        EXPECT_EQ (calls.contains ("getConfigure 15"), c.framesCalled);
        EXPECT_TRUE (fixture.log().contains ("detect config return value:" + juce::String (c.detectShown) + ",time is:2024-0-3,9:5:7\r\n"));
        EXPECT_FALSE (library_loaded ("mp3.dll"));
    }
}

TEST (Mp3Converter, ALibraryWithoutAllSevenFunctionsIsNeverCalled)
{
    EncoderFixture fixture (FAKE_MPGE_NOCLOSE_LIBRARY);
    fixture.behave ("detect=0 frames=2 last=1");
    EXPECT_EQ (fixture.convert(), -1);
    EXPECT_TRUE (fixture.calls().isEmpty());
    const auto entry = fixture.log();
    expect_loaded_lines (entry);
    EXPECT_EQ (load_lines_of (entry), entry);   // the three lines only
    EXPECT_FALSE (fixture.output.exists());
    EXPECT_FALSE (library_loaded ("mp3.dll"));
}

TEST (Mp3Converter, PathsReachTheEncoderExactlyOrNotAtAll)
{
    EncoderFixture fixture;
    fixture.behave ("detect=0 frames=1 last=1");

    // Chinese names: the system code page holds them (936 on the users' Windows; UTF-8 here).
    fixture.output = fixture.output.getSiblingFile (juce::String::fromUTF8 ("我的录音.mp3"));
    EXPECT_EQ (fixture.convert(), 0);
    EXPECT_TRUE (fixture.calls().contains ("setConfigure 2 0 " + fixture.output.getFullPathName()));
    EXPECT_TRUE (fixture.log().endsWith ("outfile:\r\n" + fixture.output.getFullPathName()));   // the log has it in full
    EXPECT_TRUE (fixture.output.existsAsFile());

    // A path longer than the encoder's buffer would arrive cut short, naming another file.
    auto deep = fixture.program.folder();
    while (deep.getFullPathName().getNumBytesAsUTF8() < 2100)
        deep = deep.getChildFile ("a-rather-long-folder-name");
    fixture.output = deep.getChildFile ("song.mp3");
    EXPECT_EQ (fixture.convert(), -1);
    EXPECT_TRUE (fixture.calls().isEmpty());

#if JUCE_WINDOWS
    // A character the code page lacks would reach the encoder as a look-alike.
    const auto foreign = juce::String::fromUTF8 ("Ørsted ∕ 한국.mp3");
    if (platform::exact_library_path (foreign).has_value())
        GTEST_SKIP() << "the code page holds every character of the test name";
    fixture.output = fixture.program.folder().getChildFile ("Desktop").getChildFile (foreign);
    EXPECT_EQ (fixture.convert(), -1);
    EXPECT_TRUE (fixture.calls().isEmpty());
#endif
}

TEST (Mp3Converter, GoesOnWithoutALogItCannotWrite)
{
    EncoderFixture fixture;
    fixture.behave ("detect=0 frames=1 last=1");
    fixture.program.file ("\\log.log").createDirectory();   // a folder where the log should be
    EXPECT_EQ (fixture.convert(), 0);
    EXPECT_TRUE (fixture.output.existsAsFile());
}

#ifdef DESKPANEL_MP3ENCODER_LIBRARY
#include "support/recorder_page_test_support.h"

// The build's own encoder library: a recorded-length WAV becomes an MP3 of the same length,
// and a failure half-way (a full disk) leaves nothing loaded and reports failure.
TEST (Mp3ConverterWithTheBuildsEncoder, EncodesTheTakeAndFreesTheLibrary)
{
    EncoderFixture fixture (DESKPANEL_MP3ENCODER_LIBRARY);
    // Two seconds and a bit of the counter pattern, as a take is written.
    {
        fixture.input.deleteFile();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (fixture.input), 48000, 2, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        juce::AudioBuffer<float> samples (2, 48000 * 2 + 777);
        for (int n = 0; n < samples.getNumSamples(); ++n)
            for (int c = 0; c < 2; ++c)
                samples.setSample (c, n, simaudio::counter_sample ((std::uint64_t) n, c) / 32768.0f);
        writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
    }

    EXPECT_EQ (fixture.convert (third_of_january), 0);
    expect_mp3_of (fixture.output, read_take (fixture.input));
    const auto entry = fixture.log();
    expect_loaded_lines (entry);
    EXPECT_TRUE (entry.endsWith ("detect config return value:0,time is:2024-0-3,9:5:7\r\ninfile:\r\n" + fixture.input.getFullPathName() + "\r\noutfile:\r\n" + fixture.output.getFullPathName())) << entry;
    EXPECT_FALSE (library_loaded ("mp3.dll"));

#if defined(__linux__)
    // The disk fills up half-way.
    fixture.output = juce::File ("/dev/full");
    EXPECT_EQ (fixture.convert (third_of_january), -1);
    EXPECT_FALSE (library_loaded ("mp3.dll"));
#endif

    // A take that is no WAV: the encoder refuses it before writing anything.
    fixture.input.replaceWithText ("not a take");
    fixture.output = fixture.program.folder().getChildFile ("Desktop").getChildFile ("other.mp3");
    EXPECT_EQ (fixture.convert (third_of_january), -1);
    EXPECT_FALSE (fixture.output.exists());
    EXPECT_TRUE (fixture.log().contains ("detect config return value:4,"));
}
#endif
