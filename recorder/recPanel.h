#pragma once
#include <juce_audio_utils/juce_audio_utils.h>
#include "recorder/RecordingThumbnail.h"
#include "skin/mode_btn_lookfeel.h"
#include <functional>

class AudioRecorder;
class DemoThumbnailComp;

// The record page's working component (822 × 238): record, pause, play and save buttons over
// one waveform rectangle that shows the live recording or the finished take. Records the
// shared sound device into a WAV and a FLAC take in wav\, plays the FLAC take back and saves
// the take as MP3 (through the encoder library) or FLAC.
class recPanel : public juce::Component,
                 public juce::Slider::Listener,
                 public juce::Button::Listener,
                 public juce::ChangeListener
{
public:
    recPanel();
    ~recPanel() override;

    void buttonClicked (juce::Button*) override;
    void sliderValueChanged (juce::Slider*) override {}
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    void startRecording();
    void stopRecording();
    void showFile (const juce::File& file);
    void loadFileIntoTransport (const juce::File& file);
    void saveTake();

    // True while a take is being written or the page is in its recording state.
    bool isRecording() const;

    // The local clock the take names and the MP3 log read.
    std::function<juce::Time()> clock = []
    { return juce::Time::getCurrentTime(); };

    // Asks where to save; an empty file when cancelled. The operating system's save dialog.
    std::function<juce::File()> chooseSaveFile;

    //==============================================================================
    std::unique_ptr<DemoThumbnailComp> takeView;
    juce::AudioDeviceManager* sharedDevice = nullptr;
    juce::AudioFormatManager formatManager;
    juce::AudioTransportSource transport;
    std::unique_ptr<juce::AudioFormatReaderSource> takeSource;
    juce::AudioSourcePlayer player;
    std::unique_ptr<juce::TimeSliceThread> readAheadThread;
    RecordingThumbnail liveView;
    std::unique_ptr<AudioRecorder> recorder;
    int recordingFlag = 0;
    juce::File wavTake, flacTake;
    std::unique_ptr<juce::ToggleButton> recordButton, pauseButton, playButton, saveButton;
    mode_btn_lookfeel recordLook, pauseLook, playLook, saveLook;

private:
    void initAudio();
    void createControls();
    void saveAsMp3 (const juce::File& target);
    void saveAsFlac (const juce::File& target);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (recPanel)
};

// Ends the recording of activeRecorderPanel if one is in progress; otherwise nothing. The main
// page calls it when the device goes away.
void stopRecordingIfActive();
