// The record page inside the main page, on the simulated device: unplugging the device during a
// recording stops it as the Record button would; unplugging while idle changes nothing.
#include "support/mainpage_test_support.h"
#include "support/recorder_test_support.h"
#include "core/direct_sound.h"
#include "core/process_globals.h"
#include "recorder/AudioRecorder.h"
#include "recorder/DemoThumbnailComp.h"

#if ! JUCE_WINDOWS
#include "support/audio_capture.h"

TEST_F (MainPageTest, UnpluggingDuringARecordingStopsItAsTheRecordButtonWould)
{
    SKIP_WITHOUT_SOUND_SERVER();
    buildPage();
    const auto model = unique_model ("UP");
    ASSERT_EQ (sim->command ("signal counter"), 0);
    connect (model.c_str());

    // The page the main page built is the one everybody reaches.
    auto& rec = *page->recordPage->recorder();
    EXPECT_EQ (activeRecorderPanel, &rec);
    EXPECT_EQ (recorder_device_manager, direct_sound_manager);
    ASSERT_TRUE (direct_sound_manager->getAudioDeviceSetup().inputDeviceName.contains (model));

    click (*page->navRecord);
    ASSERT_TRUE (page->recordPage->isVisible());
    click (*rec.recordButton);
    ASSERT_TRUE (rec.isRecording());
    EXPECT_TRUE (run_until ([&]
                            { return rec.liveView.getAudioThumbnail().getTotalLength() >= 1.0; },
                            10000));

    remove();
    EXPECT_FALSE (rec.isRecording());
    EXPECT_EQ (rec.recordingFlag, 0);
    EXPECT_TRUE (rec.takeView->isVisible());
    EXPECT_FALSE (rec.liveView.isVisible());
    EXPECT_FALSE (rec.pauseButton->isEnabled());
    EXPECT_EQ (direct_sound_manager->getCurrentAudioDevice(), nullptr);

    // Both takes were finished: the same samples, one run of the counter.
    const auto wav = read_take (rec.wavTake), flac = read_take (rec.flacTake);
    ASSERT_TRUE (wav.readable && flac.readable);
    EXPECT_TRUE (wav.frames == flac.frames);
    EXPECT_GE (wav.seconds(), 1.0);
    EXPECT_EQ (counter_shape (wav, true).jumps, 0u);
    const auto takeFile = rec.wavTake;
    const auto takeSize = takeFile.getSize();

    // Idle: a new connection and another removal leave the page and its take alone.
    connect (model.c_str());
    remove();
    EXPECT_FALSE (rec.isRecording());
    EXPECT_TRUE (rec.takeView->isVisible());
    EXPECT_EQ (rec.wavTake, takeFile);
    EXPECT_EQ (takeFile.getSize(), takeSize);
}
#endif
