// The simulated device's sound endpoints: signals, WAV files, the device library's interface and
// the cleanup of endpoints that ended processes left behind.
#if defined(__linux__)
#include "support/audio_capture.h"
#include "platform/linux/pulse_device_type.h"
#include <csignal>

namespace
{
std::optional<platform::PulseEndpoint> server_input (const std::string& description)
{
    platform::PulseServerWatch watch ({});
    for (auto& input : watch.fetch (2000).inputs)
        if (input.description == juce::String (description))
            return input;
    return std::nullopt;
}

}

TEST (SimulatedSignal, ParsesTheSignalCommands)
{
    using Kind = simaudio::Signal::Kind;
    struct Case { const char* text; bool ok; Kind kind; double frequency, amplitude; const char* path; };
    const Case cases[] = {
        { "silence",               true,  Kind::silence, 1000, 0.5,  "" },
        { "counter",               true,  Kind::counter, 1000, 0.5,  "" },
        { "tone",                  true,  Kind::tone,    1000, 0.5,  "" },
        { "tone 440",              true,  Kind::tone,    440,  0.5,  "" },
        { "tone 440 0.25",         true,  Kind::tone,    440,  0.25, "" },
        { "wav /tmp/a take.wav",   true,  Kind::wav,     1000, 0.5,  "/tmp/a take.wav" },
        { "tone -5",               false, Kind::silence, 0, 0, "" },
        { "tone 440 2",            false, Kind::silence, 0, 0, "" },
        { "tone 440 0.5 extra",    false, Kind::silence, 0, 0, "" },
        { "counter 3",             false, Kind::silence, 0, 0, "" },
        { "wav",                   false, Kind::silence, 0, 0, "" },
        { "noise",                 false, Kind::silence, 0, 0, "" },
        { "",                      false, Kind::silence, 0, 0, "" },
    };

    for (auto& c : cases)
    {
        simaudio::Signal s;
        ASSERT_EQ (simaudio::Signal::parse (c.text, s), c.ok) << c.text;
        if (! c.ok)
            continue;
        EXPECT_EQ (s.kind, c.kind) << c.text;
        EXPECT_EQ (s.frequency, c.frequency) << c.text;
        EXPECT_EQ (s.amplitude, c.amplitude) << c.text;
        EXPECT_EQ (s.wavPath, c.path) << c.text;
    }
}

TEST (SimulatedSignal, RendersToneAndWavFiles)
{
    // A 1 kHz tone at half scale: 2000 zero crossings a second.
    simaudio::SignalGenerator tone (48000, 1);
    ASSERT_TRUE (tone.set (simaudio::Signal::tone (1000.0, 0.5)));
    std::vector<std::int16_t> second (48000);
    tone.render (second.data(), 48000);
    int crossings = 0;
    for (size_t i = 1; i < second.size(); ++i)
        crossings += (second[i - 1] < 0) != (second[i] < 0);
    EXPECT_NEAR (crossings, 2000, 2);
    EXPECT_NEAR (*std::max_element (second.begin(), second.end()), 16384, 2);

    // A 16-bit stereo file at our format arrives unchanged, and is followed by silence.
    juce::TemporaryFile exact (".wav"), slow (".wav"), broken (".wav");
    write_wav (exact.getFile(), counter_buffer (2, 1000), 48000, 16);

    simaudio::SignalGenerator player (48000, 2);
    auto wav = simaudio::Signal::file (exact.getFile().getFullPathName().toStdString());
    ASSERT_TRUE (player.set (wav));
    std::vector<std::int16_t> out (2 * 1200);
    player.render (out.data(), 1200);
    EXPECT_EQ (simaudio::longest_counter_run (out.data(), 1000, 2, true), 1000u);
    EXPECT_TRUE (std::all_of (out.begin() + 2000, out.end(), [] (auto v) { return v == 0; }));

    // A mono float file at half our rate: twice as long, interpolated, on both channels.
    juce::AudioBuffer<float> ramp (1, 3);
    ramp.setSample (0, 0, 0.0f);
    ramp.setSample (0, 1, 0.5f);
    ramp.setSample (0, 2, -0.5f);
    write_wav (slow.getFile(), ramp, 24000, 32);
    const auto loaded = simaudio::load_wav (slow.getFile().getFullPathName().toStdString(), 48000, 2);
    const std::vector<std::int16_t> expected { 0, 0, 8192, 8192, 16384, 16384, 0, 0, -16384, -16384 };
    EXPECT_EQ (loaded, expected);

    // Not a WAV file, a cut-off one and a missing one give nothing, and the signal stays.
    broken.getFile().replaceWithText ("RIFF....WAVEfmt nonsense");
    EXPECT_TRUE (simaudio::load_wav (broken.getFile().getFullPathName().toStdString(), 48000, 2).empty());
    juce::MemoryBlock cut;
    exact.getFile().loadFileAsData (cut);
    cut.setSize (40);
    broken.getFile().replaceWithData (cut.getData(), cut.getSize());
    EXPECT_TRUE (simaudio::load_wav (broken.getFile().getFullPathName().toStdString(), 48000, 2).empty());
    wav.wavPath = "/nonexistent/take.wav";
    EXPECT_FALSE (player.set (wav));
}

TEST (SimulatedEndpoints, TheDeviceLibraryInterfaceCreatesAndRemovesThem)
{
    SKIP_WITHOUT_SOUND_SERVER();
    const auto model = unique_model ("CAPI");
    const auto microphone = "Microphone (" + model + " USB Audio)";

    ASSERT_EQ (simaudio_set_format (44100, 1), 1);
    EXPECT_EQ (simaudio_set_format (44100, 3), 0);
    ASSERT_EQ (simaudio_connect (model.c_str()), 1);
    auto input = server_input (microphone);
    ASSERT_TRUE (input.has_value());
    EXPECT_EQ (input->rate, 44100);
    EXPECT_EQ (input->channels, 1);

    EXPECT_EQ (simaudio_set_signal ("tone 440"), 1);
    EXPECT_EQ (simaudio_set_signal ("wav /nonexistent/take.wav"), 0);
    EXPECT_EQ (simaudio_set_signal ("bogus"), 0);

    // Connecting again replaces the endpoints instead of adding a second set.
    ASSERT_EQ (simaudio_connect (model.c_str()), 1);
    platform::PulseServerWatch watch ({});
    const auto inputs = watch.fetch (2000).inputs;
    EXPECT_EQ (std::count_if (inputs.begin(), inputs.end(), [&] (auto& e) { return e.description == juce::String (microphone); }), 1);

    simaudio_remove();
    EXPECT_FALSE (server_input (microphone).has_value());
    simaudio_set_format (48000, 2);
    simaudio_set_signal ("silence");
}

TEST (SimulatedEndpoints, ModelNamesThatNeedQuotingCreateNothing)
{
    SKIP_WITHOUT_SOUND_SERVER();
    for (auto* model : { "ZR7\" x='y", "ZR7'", "ZR7\\", "" })
    {
        simaudio::SimulatedEndpoints endpoints (model);
        EXPECT_FALSE (endpoints.active()) << model;
    }
}

TEST (SimulatedEndpoints, WhatAnEndedProcessLeftBehindIsRemoved)
{
    SKIP_WITHOUT_SOUND_SERVER();
    const auto model = unique_model ("LEFT");
    const auto microphone = "Microphone (" + model + " USB Audio)";

    // Another process creates endpoints and is killed before it can remove them.
    juce::ChildProcess tool;
    ASSERT_TRUE (tool.start (juce::StringArray { SIMAUDIO_ENDPOINTS_TOOL, "--model", model }));
    juce::String line;
    for (char c = 0; tool.readProcessOutput (&c, 1) == 1 && c != '\n';)
        line << c;
    ASSERT_TRUE (line.startsWith ("ready")) << line;
    ASSERT_TRUE (server_input (microphone).has_value());
    ASSERT_TRUE (tool.kill());
    tool.waitForProcessToFinish (2000);

    // Endpoints of a process that still runs (ours) stay. (Tests running beside this one may
    // clear the dead process's endpoints first: they do the same cleanup.)
    simaudio::SimulatedEndpoints ours (unique_model ("LIVE"));
    simaudio::remove_leftovers();
    EXPECT_FALSE (server_input (microphone).has_value());
    EXPECT_TRUE (server_input (ours.microphone()).has_value());
}

TEST (SimulatedEndpoints, WithoutASoundServerNothingIsCreatedOrListed)
{
    const char* saved = std::getenv ("PULSE_SERVER");
    const std::string previous = saved != nullptr ? saved : "";
    setenv ("PULSE_SERVER", "unix:/nonexistent/deskpanel/native", 1);

    {
        EXPECT_FALSE (simaudio::sound_server_reachable());
        simaudio::SimulatedEndpoints endpoints ("ZR7");
        EXPECT_FALSE (endpoints.active());
        EXPECT_TRUE (endpoints.setSignal (simaudio::Signal::counter()));
        EXPECT_FALSE (endpoints.startListening());
        EXPECT_EQ (simaudio_connect ("ZR7"), 0);
        simaudio_remove();

        // The panel's sound device type then simply has no endpoints.
        platform::PulseDeviceType type;
        type.scanForDevices();
        EXPECT_TRUE (type.getDeviceNames (true).isEmpty());
        EXPECT_TRUE (type.getDeviceNames (false).isEmpty());
        EXPECT_EQ (type.createDevice ("Speakers (ZR7 USB Audio)", "Microphone (ZR7 USB Audio)"), nullptr);
    }

    if (saved != nullptr)
        setenv ("PULSE_SERVER", previous.c_str(), 1);
    else
        unsetenv ("PULSE_SERVER");
}
#endif
