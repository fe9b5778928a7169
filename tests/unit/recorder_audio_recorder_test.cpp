// The two-format recorder: what reaches the WAV and FLAC takes, driven by hand (exact blocks)
// and through the simulated device's endpoints in the test sound server (the counter signal
// makes every sample name its position in the source).
#include "support/recorder_test_support.h"
#include "recorder/AudioRecorder.h"
#include "support/program_folder.h"

#if defined(__linux__)
#include "support/audio_capture.h"
#include "platform/sound_device_types.h"
#endif

namespace
{
    // A recorder with its live thumbnail, as the page has them.
    struct RecorderRig
    {
        RecorderRig() : thumbnail (512, formats, cache), recorder (thumbnail)
        {
            formats.registerBasicFormats();
            folder = juce::File::createTempFile ("takes");
            folder.createDirectory();
            wav = folder.getChildFile ("take.wav");
            flac = folder.getChildFile ("take.flac");
        }
        ~RecorderRig()
        {
            recorder.stop();
            folder.deleteRecursively();
        }

        void deviceStarts (double rate)
        {
            RateOnlyDevice device (rate);
            recorder.audioDeviceAboutToStart (&device);
        }

        juce::AudioFormatManager formats;
        juce::AudioThumbnailCache cache { 10 };
        juce::AudioThumbnail thumbnail;
        AudioRecorder recorder;
        juce::File folder, wav, flac;
    };

    void expect_same_samples (const TakeContents& wav, const TakeContents& flac)
    {
        EXPECT_EQ (wav.format, "WAV file");
        EXPECT_EQ (flac.format, "FLAC file");
        EXPECT_EQ (wav.channels, 2);
        EXPECT_EQ (flac.channels, 2);
        EXPECT_EQ (wav.bits, 16);
        EXPECT_EQ (flac.bits, 16);
        EXPECT_EQ (wav.rate, flac.rate);
        EXPECT_EQ (wav.length(), flac.length());
        EXPECT_TRUE (wav.frames == flac.frames) << "the WAV and FLAC takes differ";
    }
}

TEST (AudioRecorderBlocks, WritesExactlyTheBlocksItWasGivenIntoBothTakes)
{
    RecorderRig rig;
    rig.deviceStarts (48000);
    rig.recorder.startRecording (rig.wav, rig.flac);
    ASSERT_TRUE (rig.recorder.isRecording());

    CounterFeeder feeder (rig.recorder, 48000);
    feeder.feed (48000 * 2 + 123, 2, 480);
    EXPECT_TRUE (feeder.outputWasCleared);   // the recorder adds silence to the device's output
    rig.recorder.stop();
    EXPECT_FALSE (rig.recorder.isRecording());

    const auto wav = read_take (rig.wav), flac = read_take (rig.flac);
    ASSERT_TRUE (wav.readable && flac.readable);
    expect_same_samples (wav, flac);
    EXPECT_EQ (wav.rate, 48000);
    EXPECT_EQ (wav.length(), 48000u * 2 + 123);
    const auto shape = counter_shape (wav, true);
    EXPECT_EQ (shape.leadingSilence, 0u);
    EXPECT_EQ (shape.jumps, 0u);
    EXPECT_NEAR (rig.thumbnail.getTotalLength(), wav.seconds(), 512.0 / 48000);   // its resolution: 512 frames
}

TEST (AudioRecorderBlocks, MonoAndInputlessDevicesGiveTwoChannelTakes)
{
    struct Case
    {
        int inputs;
        int block;
    };
    for (auto c : { Case { 1, 512 }, Case { 0, 512 }, Case { 0, 10000 } })   // a block longer than the silence buffer
    {
        SCOPED_TRACE (testing::Message() << c.inputs << " input(s), blocks of " << c.block);
        RecorderRig rig;
        rig.deviceStarts (44100);
        rig.recorder.startRecording (rig.wav, rig.flac);
        CounterFeeder feeder (rig.recorder, 44100);
        feeder.feed (44100, c.inputs, c.block);
        rig.recorder.stop();

        const auto wav = read_take (rig.wav), flac = read_take (rig.flac);
        ASSERT_TRUE (wav.readable && flac.readable);
        expect_same_samples (wav, flac);
        ASSERT_EQ (wav.length(), 44100u);
        if (c.inputs == 1)
        {
            // Both channels from the one input.
            const auto shape = counter_shape (wav, false);
            EXPECT_EQ (shape.jumps, 0u);
            EXPECT_EQ (shape.leadingSilence, 0u);
        }
        else
        {
            EXPECT_TRUE (std::all_of (wav.frames.begin(), wav.frames.end(), [] (auto s)
                                      { return s == 0; }));
        }
    }
}

TEST (AudioRecorderBlocks, PausedBlocksAreDroppedAndTheTakeContinuesSeamlessly)
{
    RecorderRig rig;
    rig.deviceStarts (48000);
    rig.recorder.startRecording (rig.wav, rig.flac);
    CounterFeeder feeder (rig.recorder, 48000);
    feeder.feed (48000, 2);
    rig.recorder.paused = 1;
    feeder.feed (24000, 2);
    EXPECT_NEAR (rig.thumbnail.getTotalLength(), 1.0, 0.02);   // the live view stands still too
    rig.recorder.paused = 0;
    feeder.feed (48000, 2);

    // Stopping while paused finishes both takes and clears the pause.
    rig.recorder.paused = 1;
    rig.recorder.stop();
    EXPECT_EQ (rig.recorder.paused.load(), 0);

    const auto wav = read_take (rig.wav), flac = read_take (rig.flac);
    expect_same_samples (wav, flac);
    EXPECT_EQ (wav.length(), 96000u);
    EXPECT_EQ (counter_shape (wav, true).jumps, 1u);
    EXPECT_NEAR (rig.thumbnail.getTotalLength(), 2.0, 0.02);
}

TEST (AudioRecorderBlocks, ATakeKeepsItsRateWhenTheDeviceComesBackAtAnother)
{
    RecorderRig rig;
    rig.deviceStarts (48000);
    rig.recorder.startRecording (rig.wav, rig.flac);
    CounterFeeder feeder (rig.recorder, 48000);
    feeder.feed (48000, 2);

    // The device is lost and reopened at 44100 Hz: those blocks would play at the wrong speed.
    rig.recorder.audioDeviceStopped();
    feeder.feed (4800, 2);
    rig.deviceStarts (44100);
    feeder.feed (44100, 2);
    EXPECT_TRUE (rig.recorder.isRecording());

    // Back at the take's rate: recording goes on.
    rig.recorder.audioDeviceStopped();
    rig.deviceStarts (48000);
    feeder.feed (48000, 2);
    rig.recorder.stop();

    const auto wav = read_take (rig.wav);
    EXPECT_EQ (wav.rate, 48000);
    EXPECT_EQ (wav.length(), 96000u);
    EXPECT_EQ (counter_shape (wav, true).jumps, 1u);
    expect_same_samples (wav, read_take (rig.flac));
}

TEST (AudioRecorderBlocks, TheWavHeaderIsWrittenEverySecondWhileRecording)
{
    // A take that is never finished (the program killed) still reads up to its last second.
    RecorderRig rig;
    rig.deviceStarts (48000);
    rig.recorder.startRecording (rig.wav, rig.flac);
    CounterFeeder feeder (rig.recorder, 48000);

    auto readableSeconds = [&]
    {
        auto copy = rig.folder.getChildFile ("copy.wav");
        rig.wav.copyFileTo (copy);
        return read_take (copy).seconds();
    };

    feeder.feed (48000 * 5 / 2, 2);
    EXPECT_TRUE (run_until ([&]
                            { return readableSeconds() >= 2.0; },
                            10000))
        << readableSeconds();
    EXPECT_TRUE (rig.recorder.isRecording());
}

TEST (AudioRecorderStart, NeedsARunningDeviceAndLeavesFilesAloneWithout)
{
    RecorderRig rig;
    rig.wav.replaceWithText ("an older take");
    rig.flac.replaceWithText ("an older take");

    rig.recorder.startRecording (rig.wav, rig.flac);   // the device never started
    EXPECT_FALSE (rig.recorder.isRecording());
    EXPECT_EQ (rig.wav.loadFileAsString(), "an older take");
    EXPECT_EQ (rig.flac.loadFileAsString(), "an older take");

    rig.deviceStarts (48000);
    rig.recorder.audioDeviceStopped();   // ... and stopped again
    rig.recorder.startRecording (rig.wav, rig.flac);
    EXPECT_FALSE (rig.recorder.isRecording());
    EXPECT_EQ (rig.wav.loadFileAsString(), "an older take");

    rig.recorder.stop();   // idle: nothing changes
    EXPECT_FALSE (rig.recorder.isRecording());
    EXPECT_EQ (rig.wav.loadFileAsString(), "an older take");

    // Running: the old files are replaced, not appended to.
    rig.deviceStarts (48000);
    rig.recorder.startRecording (rig.wav, rig.flac);
    ASSERT_TRUE (rig.recorder.isRecording());
    CounterFeeder (rig.recorder, 48000).feed (4800, 2);
    rig.recorder.stop();
    const auto wav = read_take (rig.wav);
    EXPECT_EQ (wav.length(), 4800u);
    expect_same_samples (wav, read_take (rig.flac));
}

TEST (AudioRecorderStart, AnUnwritableFolderStartsNothing)
{
    RecorderRig rig;
    rig.deviceStarts (48000);

    // No folder at all.
    rig.recorder.startRecording (rig.folder.getChildFile ("missing/take.wav"), rig.folder.getChildFile ("missing/take.flac"));
    EXPECT_FALSE (rig.recorder.isRecording());
    EXPECT_FALSE (rig.folder.getChildFile ("missing").exists());

    // A folder nothing can be written into.
    const auto locked = rig.folder.getChildFile ("locked");
    locked.createDirectory();
    ScopedUnwritableFolder unwritable (locked);
    if (! unwritable.ready)
        GTEST_SKIP() << "no way to make a folder unwritable here";
    rig.recorder.startRecording (locked.getChildFile ("take.wav"), locked.getChildFile ("take.flac"));
    EXPECT_FALSE (rig.recorder.isRecording());
    CounterFeeder (rig.recorder, 48000).feed (4800, 2);   // blocks arrive and go nowhere
    EXPECT_EQ (locked.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST (AudioRecorderStart, AnOldTakeThatCannotBeDeletedIsNeitherAppendedToNorReplaced)
{
    RecorderRig rig;
    rig.deviceStarts (48000);
    const auto locked = rig.folder.getChildFile ("locked");
    locked.createDirectory();
    const auto wav = locked.getChildFile ("take.wav"), flac = locked.getChildFile ("take.flac");
    wav.replaceWithText ("older take");
    flac.replaceWithText ("older take");

    ScopedUnwritableFolder unwritable (locked);   // the files stay writable, the folder not
    if (! unwritable.ready)
        GTEST_SKIP() << "no way to make a folder unwritable here";
    rig.recorder.startRecording (wav, flac);
    EXPECT_FALSE (rig.recorder.isRecording());
    EXPECT_EQ (wav.loadFileAsString(), "older take");
    EXPECT_EQ (flac.loadFileAsString(), "older take");
}

#if defined(__linux__)
namespace
{
    // A device manager on the simulated endpoints, as the page's shared device is.
    std::unique_ptr<juce::AudioDeviceManager> open_endpoints (const simaudio::SimulatedEndpoints& endpoints, bool withInput)
    {
        auto manager = std::make_unique<juce::AudioDeviceManager>();
        manager->addAudioDeviceType (platform::create_direct_sound_type());
        manager->setCurrentAudioDeviceType ("DirectSound", true);

        juce::AudioDeviceManager::AudioDeviceSetup setup;
        setup.outputDeviceName = endpoints.speakers();
        setup.inputDeviceName = withInput ? juce::String (endpoints.microphone()) : juce::String();
        setup.useDefaultInputChannels = setup.useDefaultOutputChannels = false;
        setup.inputChannels.setRange (0, withInput ? 2 : 0, true);
        setup.outputChannels.setRange (0, 2, true);
        const auto error = manager->setAudioDeviceSetup (setup, true);
        EXPECT_TRUE (error.isEmpty()) << error;
        return manager;
    }

    // Records while the condition over the live thumbnail's length (seconds) is not met.
    void record_until (RecorderRig& rig, double seconds)
    {
        const auto reached = run_until ([&]
                                        { return rig.thumbnail.getTotalLength() >= seconds; },
                                        (int) (seconds * 1000) + 10000);
        EXPECT_TRUE (reached) << "only " << rig.thumbnail.getTotalLength() << " s recorded";
    }
}

TEST (AudioRecorderDevice, RecordsTheMicrophoneIntoIdenticalTakesAtTheDevicesRate)
{
    SKIP_WITHOUT_SOUND_SERVER();
    for (int rate : { 44100, 48000 })
    {
        SCOPED_TRACE (testing::Message() << rate << " Hz");
        simaudio::SimulatedEndpoints endpoints (unique_model ("REC"), rate, 2);
        ASSERT_TRUE (endpoints.active());
        ASSERT_TRUE (endpoints.setSignal (simaudio::Signal::counter()));

        RecorderRig rig;
        auto manager = open_endpoints (endpoints, true);
        manager->addAudioCallback (&rig.recorder);
        EXPECT_EQ (rig.recorder.deviceSampleRate(), rate);

        rig.recorder.startRecording (rig.wav, rig.flac);
        ASSERT_TRUE (rig.recorder.isRecording());
        record_until (rig, 5.0);
        rig.recorder.stop();
        manager->removeAudioCallback (&rig.recorder);

        const auto wav = read_take (rig.wav), flac = read_take (rig.flac);
        ASSERT_TRUE (wav.readable && flac.readable);
        expect_same_samples (wav, flac);
        EXPECT_EQ (wav.rate, rate);
        EXPECT_GE (wav.seconds(), 5.0);
        const auto shape = counter_shape (wav, true);
        EXPECT_EQ (shape.jumps, 0u) << "not one contiguous run";
        EXPECT_GE ((double) shape.counted / rate, 4.9);
    }
}

TEST (AudioRecorderDevice, PauseAndResumeLeaveExactlyOneJump)
{
    SKIP_WITHOUT_SOUND_SERVER();
    simaudio::SimulatedEndpoints endpoints (unique_model ("PAU"), 48000, 2);
    ASSERT_TRUE (endpoints.setSignal (simaudio::Signal::counter()));
    RecorderRig rig;
    auto manager = open_endpoints (endpoints, true);
    manager->addAudioCallback (&rig.recorder);
    FrameCounter delivered;
    manager->addAudioCallback (&delivered);

    rig.recorder.startRecording (rig.wav, rig.flac);
    record_until (rig, 1.0);
    rig.recorder.paused = 1;
    const auto pausedAt = rig.thumbnail.getTotalLength();
    // Long enough for the ramp (16384 frames) to come round more than once: a pause that let
    // blocks through would show as more than one jump or a longer take.
    EXPECT_TRUE (delivered.waitForMore (33600));
    EXPECT_NEAR (rig.thumbnail.getTotalLength(), pausedAt, 0.05);
    rig.recorder.paused = 0;
    record_until (rig, pausedAt + 1.0);
    rig.recorder.stop();
    manager->removeAudioCallback (&rig.recorder);
    manager->removeAudioCallback (&delivered);

    const auto wav = read_take (rig.wav);
    expect_same_samples (wav, read_take (rig.flac));
    // One break, unless the dropped frames are a whole number of ramp periods, which the
    // ramp cannot show (1 in 32 with 512-frame blocks); the length covers the pause.
    EXPECT_LE (counter_shape (wav, true).jumps, 1u);
    EXPECT_LT (wav.seconds(), pausedAt + 1.5);
}

TEST (AudioRecorderDevice, MonoAndInputlessEndpoints)
{
    SKIP_WITHOUT_SOUND_SERVER();

    // One second from endpoints of that many channels, with or without the microphone opened.
    auto recordOneSecond = [] (const char* stem, int channels, bool withInput)
    {
        simaudio::SimulatedEndpoints endpoints (unique_model (stem), 48000, channels);
        EXPECT_TRUE (endpoints.setSignal (simaudio::Signal::counter()));
        RecorderRig rig;
        auto manager = open_endpoints (endpoints, withInput);
        EXPECT_NE (manager->getCurrentAudioDevice(), nullptr);
        if (! withInput && manager->getCurrentAudioDevice() != nullptr)
            EXPECT_EQ (manager->getCurrentAudioDevice()->getActiveInputChannels().countNumberOfSetBits(), 0);
        manager->addAudioCallback (&rig.recorder);
        rig.recorder.startRecording (rig.wav, rig.flac);
        record_until (rig, 1.0);
        rig.recorder.stop();
        manager->removeAudioCallback (&rig.recorder);

        const auto wav = read_take (rig.wav);
        expect_same_samples (wav, read_take (rig.flac));
        EXPECT_GE (wav.seconds(), 1.0);
        return wav;
    };

    {
        SCOPED_TRACE ("a mono microphone");
        const auto wav = recordOneSecond ("MON", 1, true);
        EXPECT_EQ (counter_shape (wav, false).jumps, 0u);   // the same ramp on both channels
    }
    {
        SCOPED_TRACE ("speakers only");
        const auto wav = recordOneSecond ("OUT", 2, false);
        EXPECT_TRUE (std::all_of (wav.frames.begin(), wav.frames.end(), [] (auto s)
                                  { return s == 0; }));
    }
}
#endif
