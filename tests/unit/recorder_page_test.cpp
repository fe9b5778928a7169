// The record page as a user drives it: its buttons on the shared sound device, opened on the
// simulated device's endpoints in the test sound server with the counter signal, the waveform
// views, playback to the speakers, and saving (the save dialog answered by the test).
#include "support/recorder_page_test_support.h"
#include "core/process_globals.h"

TEST_F (RecorderPageTest, StartsIdleWithOnlyRecordEnabled)
{
    EXPECT_TRUE (rec().recordButton->isEnabled());
    EXPECT_FALSE (rec().pauseButton->isEnabled());
    EXPECT_FALSE (rec().playButton->isEnabled());
    EXPECT_FALSE (rec().saveButton->isEnabled());
    EXPECT_TRUE (rec().liveView.isVisible());
    EXPECT_FALSE (rec().takeView->isVisible());
    EXPECT_EQ (rec().liveView.getBounds(), juce::Rectangle<int> (80, 40, 662, 120));
    EXPECT_EQ (rec().takeView->getBounds(), juce::Rectangle<int> (80, 40, 662, 120));
    EXPECT_EQ (rec().recordButton->getBounds(), juce::Rectangle<int> (80, 180, 82, 26));
    EXPECT_EQ (rec().pauseButton->getBounds(), juce::Rectangle<int> (200, 180, 82, 26));
    EXPECT_EQ (rec().playButton->getBounds(), juce::Rectangle<int> (320, 180, 82, 26));
    EXPECT_EQ (rec().saveButton->getBounds(), juce::Rectangle<int> (440, 180, 82, 26));
    EXPECT_TRUE (shows (rec().recordLook, "record\\rec\\"));
    EXPECT_TRUE (shows (rec().pauseLook, "record\\pause\\"));
    EXPECT_TRUE (shows (rec().playLook, "record\\play\\"));
    EXPECT_TRUE (shows (rec().saveLook, "record\\save\\"));
    EXPECT_EQ (recorder_device_manager, direct_sound_manager);
    EXPECT_EQ (activeRecorderPanel, &rec());
}

TEST_F (RecorderPageTest, RecordPausePauseRecordGivesOneTakeWithOnlyTheRecordedParts)
{
    click (*rec().recordButton);
    ASSERT_TRUE (rec().isRecording());
    EXPECT_TRUE (shows (rec().recordLook, "record\\stop\\"));
    EXPECT_TRUE (rec().pauseButton->isEnabled());
    EXPECT_FALSE (rec().playButton->isEnabled());
    EXPECT_FALSE (rec().saveButton->isEnabled());
    EXPECT_FALSE (rec().recordButton->getToggleState());   // a momentary button
    waitForLiveSeconds (1.0);

    FrameCounter delivered;
    direct_sound_manager->addAudioCallback (&delivered);
    click (*rec().pauseButton);
    EXPECT_TRUE (shows (rec().pauseLook, "record\\Resume\\"));
    const auto pausedAt = liveSeconds();
    EXPECT_TRUE (delivered.waitForMore (33600));   // the ramp comes round more than once
    direct_sound_manager->removeAudioCallback (&delivered);
    click (*rec().pauseButton);
    EXPECT_TRUE (shows (rec().pauseLook, "record\\pause\\"));
    waitForLiveSeconds (pausedAt + 1.0);

    click (*rec().recordButton);
    EXPECT_FALSE (rec().isRecording());
    EXPECT_TRUE (rec().playButton->isEnabled());
    EXPECT_TRUE (rec().saveButton->isEnabled());
    EXPECT_FALSE (rec().pauseButton->isEnabled());
    EXPECT_TRUE (shows (rec().recordLook, "record\\rec\\"));
    EXPECT_FALSE (rec().liveView.isVisible());
    EXPECT_TRUE (rec().takeView->isVisible());

    // Named from the clock (09:05:07 on 3 January), in wav\.
    EXPECT_EQ (rec().wavTake, folder.file ("\\wav\\data03957.wav"));
    EXPECT_EQ (rec().flacTake, folder.file ("\\wav\\data03957.flac"));
    const auto wav = read_take (rec().wavTake), flac = read_take (rec().flacTake);
    ASSERT_TRUE (wav.readable && flac.readable);
    EXPECT_TRUE (wav.frames == flac.frames);
    EXPECT_EQ (wav.channels, 2);
    EXPECT_EQ (wav.bits, 16);
    EXPECT_EQ (wav.rate, rate());
    // The pause leaves one break in the ramp, unless the frames it dropped happen to be a
    // whole number of ramp periods (16384 frames: 1 in 32 with 512-frame blocks), which the
    // ramp cannot show; the length says that the paused part is not in the take either way.
    EXPECT_LE (counter_shape (wav, true).jumps, 1u);
    EXPECT_LT (wav.seconds(), pausedAt + 1.5);

    // The take view shows the FLAC take, whole.
    EXPECT_NEAR (rec().takeView->getThumbnail().getTotalLength(), flac.seconds(), 0.02);
    EXPECT_EQ (rec().takeView->getVisibleRange().getStart(), 0.0);
}

TEST_F (RecorderPageTest, ARecordingStartEmptiesTheTakeFolderAndCreatesItWhenMissing)
{
    const auto wav = folder.folder().getChildFile ("wav");
    wav.getChildFile ("old.wav").replaceWithText ("old");
    wav.getChildFile ("sub").createDirectory();
    wav.getChildFile ("sub/old.flac").replaceWithText ("old");
    recordSeconds (0.3);
    EXPECT_FALSE (wav.getChildFile ("old.wav").exists());
    EXPECT_FALSE (wav.getChildFile ("sub/old.flac").exists());
    EXPECT_TRUE (rec().wavTake.existsAsFile());

    wav.deleteRecursively();
    recordSeconds (0.3);
    EXPECT_TRUE (rec().wavTake.existsAsFile());
    EXPECT_TRUE (read_take (rec().flacTake).readable);
}

TEST_F (RecorderPageTest, TakesThatCannotBeWrittenLeaveThePageIdleWithTheDeviceBox)
{
    recordSeconds (0.3);   // a take to lose
    const auto wav = folder.folder().getChildFile ("wav");

    {
        ScopedUnwritableFolder unwritable (wav);
        if (! unwritable.ready)
            GTEST_SKIP() << "no way to make a folder unwritable here";

        AlertWatcher watcher ("OK");
        click (*rec().recordButton);
        ASSERT_EQ (watcher.seen.size(), 1);
        EXPECT_EQ (watcher.seen[0].title, juce::String::fromUTF8 ("提示"));
        EXPECT_EQ (watcher.seen[0].message, juce::String::fromUTF8 ("录音模块打开声音设备失败!"));
    }

    EXPECT_FALSE (rec().isRecording());
    EXPECT_EQ (rec().recordingFlag, 0);
    EXPECT_TRUE (rec().recordButton->isEnabled());
    EXPECT_FALSE (rec().pauseButton->isEnabled());
    EXPECT_FALSE (rec().playButton->isEnabled());
    EXPECT_FALSE (rec().saveButton->isEnabled());
    EXPECT_TRUE (shows (rec().recordLook, "record\\rec\\"));

    // Recording works again once the folder does.
    recordSeconds (0.3);
    EXPECT_TRUE (read_take (rec().wavTake).readable);
}

TEST_F (RecorderPageTest, ClickingIntoTheTakePlaysFromThere)
{
    recordSeconds (2.0);
    const auto length = rec().takeView->getThumbnail().getTotalLength();
    auto& view = *rec().takeView;
    EXPECT_FALSE (view.getPositionMarker().isVisible());

    mouseDownAt (view, view.getWidth() / 2);
    EXPECT_NEAR (rec().transport.getCurrentPosition(), length / 2, 0.05);
    mouseUpAt (view, view.getWidth() / 2);
    EXPECT_TRUE (rec().transport.isPlaying());

    // The red line follows playback, then goes when playback ends.
    ASSERT_TRUE (run_until ([&]
                            { return view.getPositionMarker().isVisible(); },
                            2000));
    const auto x1 = view.getPositionMarker().getDrawableBounds().getCentreX();
    EXPECT_NEAR (x1, view.getWidth() / 2, view.getWidth() / 4);
    ASSERT_TRUE (run_until ([&]
                            { return view.getPositionMarker().getDrawableBounds().getCentreX() > x1 + 20; },
                            3000));
    ASSERT_TRUE (run_until ([&]
                            { return ! rec().transport.isPlaying(); },
                            5000));
    EXPECT_TRUE (run_until ([&]
                            { return ! view.getPositionMarker().isVisible(); },
                            1000));

    // Play: from the start; again: stop.
    click (*rec().playButton);
    EXPECT_TRUE (rec().transport.isPlaying());
    EXPECT_LT (rec().transport.getCurrentPosition(), 0.5);
    click (*rec().playButton);
    EXPECT_FALSE (rec().transport.isPlaying());
}

// These two listen to the speakers and change the microphone's signal: the endpoints belong to
// this process here, to the native tool of the test stage under Wine.
#if ! JUCE_WINDOWS
TEST_F (RecorderPageTest, PlaybackReachesTheSpeakersSampleForSample)
{
    recordSeconds (1.5);
    const auto take = read_take (rec().flacTake);
    ASSERT_TRUE (take.readable);
    ASSERT_TRUE (endpoints->startListening());
    // The monitor's stream runs before anything is played (it hears silence meanwhile).
    ASSERT_TRUE (run_until ([&]
                            { return endpoints->heard().size() >= 2 * 4800; },
                            10000));

    click (*rec().playButton);
    ASSERT_TRUE (run_until ([&]
                            { return ! rec().transport.isPlaying(); },
                            10000));
    // What the speakers played, after the stream's own latency: every sample as the take has it,
    // in order. A machine under heavy load lets the sink run dry or the read-ahead fall behind
    // now and then, which costs frames (on an idle machine none), never changes one.
    EXPECT_TRUE (run_until ([&]
                            { return heard_playback (*endpoints, take).matched >= take.length() / 2; },
                            5000))
        << heard_playback (*endpoints, take).describe();
    const auto heard = heard_playback (*endpoints, take);
    EXPECT_EQ (heard.foreign, 0u) << heard.describe();
}

TEST_F (RecorderPageTest, TheTakeViewNeverShowsAnOlderTakeOfTheSameName)
{
    // Two takes under one name (the clock stands still): silence, then the counter.
    auto& thumbnail = rec().takeView->getThumbnail();
    ASSERT_TRUE (endpoints->setSignal ({}));
    recordSeconds (1.0);
    ASSERT_TRUE (run_until ([&]
                            { return thumbnail.isFullyLoaded(); },
                            5000));   // now in the view's cache
    EXPECT_LT (thumbnail.getApproximatePeak(), 0.01f);

    ASSERT_TRUE (endpoints->setSignal (simaudio::Signal::counter()));
    juce::Thread::sleep (300);   // past the silence still in the pipe
    recordSeconds (1.0);
    EXPECT_TRUE (run_until ([&]
                            { return thumbnail.isFullyLoaded() && thumbnail.getApproximatePeak() > 0.2f; },
                            5000))
        << "the view shows the older take (peak " << thumbnail.getApproximatePeak() << ")";
}
#endif

TEST_F (RecorderPageTest, TheWaveformViewsDrawTheirStates)
{
    // Before any recording: the take view's text on the dark area (in English too), the live
    // view the dark area alone.
    rec().takeView->setVisible (true);
    auto empty = snapshot (*rec().takeView);
    EXPECT_GT (text_pixels (empty), 50);
    rec().takeView->setVisible (false);
    EXPECT_EQ (text_pixels (snapshot (rec().liveView)), 0);

    // While recording, the waveform grows from the left: after about a tenth of the 30 s
    // span it covers the left edge only.
    click (*rec().recordButton);
    waitForLiveSeconds (3.0);
    const auto live = snapshot (rec().liveView);
    EXPECT_GT (waveform_columns (live, 0, 40), 30);
    EXPECT_EQ (waveform_columns (live, 200, 660), 0);
    click (*rec().recordButton);

    // The whole take across the view.
    const auto take = snapshot (*rec().takeView);
    EXPECT_GT (waveform_columns (take, 10, 650), 600);
}

TEST_F (RecorderPageTest, DropsAndTheWheelChangeNothing)
{
    recordSeconds (1.0);
    auto& view = *rec().takeView;
    const auto range = view.getVisibleRange();
    view.filesDropped ({ "/tmp/somewhere/song.mp3", "/tmp/other.wav" }, 10, 10);
    EXPECT_EQ (view.getLastDroppedFile(), juce::File ("/tmp/somewhere/song.mp3"));
    juce::MouseWheelDetails wheel {};
    wheel.deltaX = 1.0f;
    view.mouseWheelMove (mouse_event (view, 100), wheel);
    wheel.deltaX = -1.0f;
    view.mouseWheelMove (mouse_event (view, 100), wheel);
    EXPECT_EQ (view.getVisibleRange(), range);
    EXPECT_EQ (rec().flacTake, folder.file ("\\wav\\data03957.flac"));
}

TEST_F (RecorderPageTest, TeardownWhileRecordingFinishesTheTakesBeforeDeletingThem)
{
    click (*rec().recordButton);
    waitForLiveSeconds (0.5);
    const auto wav = rec().wavTake, flac = rec().flacTake;
    ASSERT_TRUE (wav.existsAsFile());

    destroyPage();
    EXPECT_EQ (activeRecorderPanel, nullptr);
    EXPECT_FALSE (wav.exists());
    EXPECT_FALSE (flac.exists());
    // The shared device stays, without the page's callbacks.
    EXPECT_NE (direct_sound_manager, nullptr);
}

TEST_F (RecorderPageTest, StopRecordingIfActiveStopsOnlyARecording)
{
    stopRecordingIfActive();   // idle: nothing
    EXPECT_FALSE (rec().takeView->isVisible());
    EXPECT_FALSE (rec().playButton->isEnabled());

    click (*rec().recordButton);
    waitForLiveSeconds (0.5);
    stopRecordingIfActive();
    EXPECT_FALSE (rec().isRecording());
    EXPECT_TRUE (rec().takeView->isVisible());
    EXPECT_TRUE (rec().playButton->isEnabled());
    EXPECT_TRUE (read_take (rec().flacTake).readable);
}

//==============================================================================
// A device whose endpoints cannot be found: the device test fails before anything is touched.
TEST_F (RecorderPageWithoutInput, ADeviceWithoutAnInputShowsTheBoxAndTouchesNothing)
{
    folder.file ("\\wav\\keep.wav").replaceWithText ("keep");
    AlertWatcher watcher ("OK");
    click (*rec().recordButton);
    ASSERT_EQ (watcher.seen.size(), 1);
    EXPECT_EQ (watcher.seen[0].message, juce::String::fromUTF8 ("录音模块打开声音设备失败!"));
    EXPECT_EQ (watcher.seen[0].buttons, juce::StringArray ("OK"));
    EXPECT_FALSE (rec().isRecording());
    EXPECT_FALSE (rec().playButton->isEnabled());
    EXPECT_FALSE (rec().pauseButton->isEnabled());
    EXPECT_TRUE (folder.file ("\\wav\\keep.wav").existsAsFile());
}
