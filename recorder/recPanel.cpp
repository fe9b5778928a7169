#include "recorder/recPanel.h"
#include "core/app_state.h"
#include "core/direct_sound.h"
#include "core/process_globals.h"
#include "recorder/AudioRecorder.h"
#include "recorder/DemoThumbnailComp.h"
#include "recorder/mp3_converter.h"
#include "recorder/recorder_notices.h"
#include "recorder/take_files.h"

namespace
{
    const juce::Rectangle<int> waveformArea (80, 40, 662, 120);

    // A button's four images from one skin folder: over, on, normal, disabled.
    void show_images (mode_btn_lookfeel& look, juce::Button* button, const juce::String& folder)
    {
        look.setImages (folder + "3.png", folder + "4.png", folder + "2.png", folder + "1.png");
        if (button != nullptr)
            button->repaint();
    }

    juce::File ask_with_save_dialog()
    {
        juce::FileChooser chooser (recorder_notices::saveDialogTitle(),
                                   juce::File::getSpecialLocation (juce::File::userDesktopDirectory),
                                   "*.mp3;*.flac", true);
        return chooser.browseForFileToSave (true) ? chooser.getResult() : juce::File();
    }

    void reopen_shared_device()
    {
        get_direct_sound_manager();
        close_direct_sound_device();
        reopen_direct_sound_device();
    }
}

recPanel::recPanel() : chooseSaveFile (ask_with_save_dialog)
{
    setSize (822, 238);
    initAudio();
    createControls();
}

recPanel::~recPanel()
{
    // The recorder finishes its takes before anything deletes them.
    recorder->stop();
    recordingFlag = 0;

    showFile ({});
    wavTake.deleteFile();
    flacTake.deleteFile();

    transport.setSource (nullptr);
    player.setSource (nullptr);
    if (sharedDevice != nullptr)
    {
        sharedDevice->removeAudioCallback (&player);
        sharedDevice->removeAudioCallback (recorder.get());
    }
    takeView->removeChangeListener (this);

    for (auto* button : { recordButton.get(), pauseButton.get(), playButton.get(), saveButton.get() })
        button->setLookAndFeel (nullptr);

    if (activeRecorderPanel == this)
        activeRecorderPanel = nullptr;
}

void recPanel::initAudio()
{
    takeView = std::make_unique<DemoThumbnailComp> (formatManager, transport);
    addAndMakeVisible (takeView.get());
    takeView->setVisible (false);
    takeView->addChangeListener (this);
    takeView->setBounds (waveformArea);

    addAndMakeVisible (liveView);
    liveView.setBounds (waveformArea);

    sharedDevice = get_direct_sound_manager();
    recorder_device_manager = sharedDevice;

    formatManager.registerBasicFormats();

    readAheadThread = std::make_unique<juce::TimeSliceThread> ("");
    readAheadThread->startThread();

    recorder = std::make_unique<AudioRecorder> (liveView.getAudioThumbnail());

    sharedDevice->addAudioCallback (&player);
    player.setSource (&transport);
    sharedDevice->addAudioCallback (recorder.get());
}

void recPanel::createControls()
{
    struct ButtonSetup
    {
        std::unique_ptr<juce::ToggleButton>& button;
        mode_btn_lookfeel& look;
        const char* images;
        int x;
        bool enabled;
    };
    const ButtonSetup buttons[] = {
        { recordButton, recordLook, "record\\rec\\", 80, true },
        { pauseButton, pauseLook, "record\\pause\\", 200, false },
        { playButton, playLook, "record\\play\\", 320, false },
        { saveButton, saveLook, "record\\save\\", 440, false },
    };
    for (auto& b : buttons)
    {
        b.button = std::make_unique<juce::ToggleButton>();
        addAndMakeVisible (b.button.get());
        b.button->setButtonText ({});
        show_images (b.look, nullptr, b.images);
        b.button->setLookAndFeel (&b.look);
        b.button->addListener (this);
        if (! b.enabled)
            b.button->setEnabled (false);
        b.button->setBounds (b.x, 180, 82, 26);
    }
}

bool recPanel::isRecording() const
{
    return recorder->isRecording() || recordingFlag == 1;
}

void recPanel::buttonClicked (juce::Button* button)
{
    // Momentary buttons: the look shows the action, never a held state.
    button->setToggleState (false, juce::dontSendNotification);

    if (button == recordButton.get())
    {
        if (! isRecording())
            startRecording();
        else
            stopRecording();
    }
    else if (button == pauseButton.get())
    {
        if (recorder->paused.load() == 1 && isRecording())
        {
            if (recorder->isRecording())
                recorder->paused = 0;
            show_images (pauseLook, pauseButton.get(), "record\\pause\\");
        }
        else
        {
            if (recorder->isRecording())
                recorder->paused = 1;
            show_images (pauseLook, pauseButton.get(), "record\\Resume\\");
        }
    }
    else if (button == playButton.get())
    {
        if (transport.isPlaying())
        {
            transport.stop();
        }
        else
        {
            transport.setPosition (0.0);   // nothing while no take is prepared
            transport.start();
        }
    }
    else if (button == saveButton.get())
    {
        saveTake();
    }
}

void recPanel::startRecording()
{
    reopen_shared_device();
    playButton->setEnabled (false);

    const auto setup = sharedDevice->getAudioDeviceSetup();
    if (setup.inputDeviceName.isEmpty() || setup.outputDeviceName.isEmpty())
    {
        recorder_notices::deviceTestFailed();
        reopen_shared_device();
        recordButton->setToggleState (false, juce::dontSendNotification);
        return;
    }

    recordingFlag = 1;
    showFile ({});
    wavTake.deleteFile();
    flacTake.deleteFile();
    takeView->setVisible (false);
    liveView.setVisible (true);

    const auto names = take_files::take_names (clock());
    const auto folder = take_files::take_folder();
    folder.createDirectory();
    take_files::empty_take_folder (folder);
    const auto wav = folder.getChildFile (names.wav);
    const auto flac = folder.getChildFile (names.flac);
    recorder->startRecording (wav, flac);

    // A take that did not start would otherwise look like a recording and lose the session.
    if (! recorder->isRecording())
    {
        recordingFlag = 0;
        wavTake = flacTake = juce::File();
        liveView.getAudioThumbnail().clear();
        saveButton->setEnabled (false);
        pauseButton->setEnabled (false);
        recordButton->setToggleState (false, juce::dontSendNotification);
        recorder_notices::deviceTestFailed();
        return;
    }

    wavTake = wav;
    flacTake = flac;
    show_images (recordLook, recordButton.get(), "record\\stop\\");
    saveButton->setEnabled (false);
    pauseButton->setEnabled (true);
}

void recPanel::stopRecording()
{
    recordingFlag = 0;
    recorder->stop();

    liveView.setVisible (false);
    takeView->setVisible (true);
    showFile (flacTake);

    show_images (recordLook, recordButton.get(), "record\\rec\\");
    playButton->setEnabled (true);
    saveButton->setEnabled (true);
    pauseButton->setEnabled (false);
    show_images (pauseLook, pauseButton.get(), "record\\pause\\");
    recordButton->setToggleState (false, juce::dontSendNotification);
    pauseButton->setToggleState (false, juce::dontSendNotification);
}

void recPanel::showFile (const juce::File& file)
{
    loadFileIntoTransport (file);
    takeView->setFile (file);
}

void recPanel::loadFileIntoTransport (const juce::File& file)
{
    transport.stop();
    transport.setSource (nullptr);
    takeSource.reset();

    auto* reader = file == juce::File() ? nullptr : formatManager.createReaderFor (file);
    if (reader == nullptr)
        return;

    takeSource = std::make_unique<juce::AudioFormatReaderSource> (reader, true);
    transport.setSource (takeSource.get(), 32768, readAheadThread.get(), reader->sampleRate);
}

void recPanel::saveTake()
{
    const auto chosen = chooseSaveFile();
    if (chosen == juce::File())
        return;

    const auto target = take_files::decide_save_target (chosen);
    const bool mp3 = target.format == take_files::SaveTarget::Format::mp3;

    // The next recording start empties wav\: a file saved there would be lost.
    if (take_files::is_in_take_folder (target.file, take_files::take_folder()))
    {
        mp3 ? recorder_notices::mp3SaveFailed() : recorder_notices::flacSaveFailed();
        return;
    }

    // The dialog asked about the chosen name only, not about the one with ".mp3" added.
    if (target.extensionAppended && target.file.exists() && ! recorder_notices::askOverwrite())
        return;

    mp3 ? saveAsMp3 (target.file) : saveAsFlac (target.file);
}

void recPanel::saveAsMp3 (const juce::File& target)
{
    // The encoder writes beside the target; the user's file is replaced only by a finished MP3.
    const bool saved = take_files::write_through_temporary (target, [this] (const juce::File& temporary)
                                                            {
        mp3_converter converter;
        converter.setFiles (wavTake.getFullPathName(), temporary.getFullPathName());
        converter.clock = clock;
        return converter.convert() == 0; });
    saved ? recorder_notices::saveSucceeded() : recorder_notices::mp3SaveFailed();
}

void recPanel::saveAsFlac (const juce::File& target)
{
    const bool saved = take_files::write_through_temporary (target, [this] (const juce::File& temporary)
                                                            { return flacTake.existsAsFile() && flacTake.copyFileTo (temporary); });
    saved ? recorder_notices::saveSucceeded() : recorder_notices::flacSaveFailed();
}

void stopRecordingIfActive()
{
    if (activeRecorderPanel != nullptr && activeRecorderPanel->isRecording())
        activeRecorderPanel->stopRecording();
}
