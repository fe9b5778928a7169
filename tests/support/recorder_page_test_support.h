#pragma once
// The record page in a window on the shared sound device, opened on simulated endpoints of a
// model no other test process uses, with the build's skin and a clock that reads 09:05:07 on
// 3 January.
#include "support/mainpage_test_support.h"
#include "support/recorder_test_support.h"
#include "core/app_state.h"
#include "core/direct_sound.h"
#include "recorder/AudioRecorder.h"
#include "recorder/DemoThumbnailComp.h"
#include "skin/skin_image.h"

#if ! JUCE_WINDOWS
#include "support/audio_capture.h"
#endif

class RecorderPageTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The endpoints' format, and whether the shared device should be opened on them.
    // Under Wine the shared device opens at DirectSound's own default rate (44100 Hz), and the
    // test stage makes the endpoints at that rate, so nothing is resampled on the way.
    virtual int rate() const
    {
       #if JUCE_WINDOWS
        return 44100;
       #else
        return 48000;
       #endif
    }
    virtual bool useSimulatedEndpoints() const { return true; }

    void buildPage();
    void destroyPage();
    recPanel& rec() { return *page->recorder(); }

    void click (juce::Button& button) { user_click (button); }
    double liveSeconds() { return rec().liveView.getAudioThumbnail().getTotalLength(); }
    void waitForLiveSeconds (double seconds);
    // Record, wait for this much in the live view, stop.
    void recordSeconds (double seconds);

    ScopedProgramFolder folder;
#if ! JUCE_WINDOWS
    std::unique_ptr<simaudio::SimulatedEndpoints> endpoints;   // under Wine the test stage makes them
#endif
    std::unique_ptr<juce::DocumentWindow> window;
    std::unique_ptr<record_panel> page;
    juce::String model;
};

// The same page on a shared device whose only endpoint is a speaker.
class RecorderPageWithoutInput : public RecorderPageTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    bool useSimulatedEndpoints() const override { return false; }

    juce::AudioDeviceManager* realManager = nullptr;
    std::unique_ptr<juce::AudioDeviceManager> outputOnly;
};

// The look shows the four images of this skin folder (which must exist).
bool shows (const mode_btn_lookfeel& look, const juce::String& folder);

// Mouse events a user's click makes at x (vertical middle) of a component.
juce::MouseEvent mouse_event (juce::Component& c, int x);
void mouseDownAt (juce::Component& c, int x);
void mouseUpAt (juce::Component& c, int x);

// What a component draws, and counts of what is in it: pixels of the waveform colour; columns
// in [x0, x1) holding any.
juce::Image snapshot (juce::Component& c);
int text_pixels (const juce::Image& image);
int waveform_columns (const juce::Image& image, int x0, int x1);

// An MP3 file that decodes (libmpg123, gapless) to the take: its rate, channels and length.
void expect_mp3_of (const juce::File& mp3, const TakeContents& take);

#if ! JUCE_WINDOWS
// How the take's playback reached the speakers' monitor: frames of the take heard in order and
// unchanged, breaks in their order (a moment the sink or the read-ahead fell behind), and
// frames that are no frame of the take at all.
struct HeardPlayback
{
    size_t takeFrames = 0, matched = 0, breaks = 0, foreign = 0;
    juce::String describe() const;
};
HeardPlayback heard_playback (const simaudio::SimulatedEndpoints& endpoints, const TakeContents& take);
#endif
