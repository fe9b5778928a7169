#include "soundpad/special_voice_panel.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "soundpad/SoundPlayerLibrary.h"
#include "soundpad/enum_panel.h"
#include "soundpad/sound_files.h"

namespace
{
    void set_images (mode_btn_lookfeel& look, const juce::String& folder)
    {
        look.setImages (folder + "\\3.png", folder + "\\4.png", folder + "\\2.png", folder + "\\1.png");
    }
}

void writeSoundSetting (const juce::String& key, const juce::String& value)
{
    // A settings file that cannot be written is not reported.
    write_settings_text ("sset", key, value);
}

special_voice_panel::special_voice_panel()
{
    viewport = std::make_unique<juce::Viewport>();
    viewport->setBounds (12, 148, 345, 388);
    viewport->setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff4b5169));
    pad = new enum_panel();
    viewport->setScrollBarsShown (true, false);
    viewport->setViewedComponent (pad, true);
    addAndMakeVisible (*viewport);

    volumeSlider = std::make_unique<juce::Slider> ("new slider");
    addAndMakeVisible (*volumeSlider);
    volumeSlider->setRange (0, 1000, 5);
    volumeSlider->setSliderStyle (juce::Slider::LinearHorizontal);
    volumeSlider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    volumeSlider->addListener (this);
    volumeSlider->setBounds (126, 98, 120, 12);
    volumeSlider->setLookAndFeel (&sliderLook);

    volumeLabel = std::make_unique<juce::Label> (juce::String(), juce::String());
    volumeLabel->setText ("0", juce::dontSendNotification);
    volumeLabel->setBounds (volumeSlider->getRight() + 30, volumeSlider->getY() - 10, 60, 30);
    volumeLabel->setColour (juce::Label::textColourId, juce::Colours::white);
    volumeLabel->setFont (juce::Font (18.0f, juce::Font::plain));
    volumeLabel->setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (*volumeLabel);

    set_images (offLook, "off");
    set_images (onLook, "on");
    set_images (importLook, "import");

    hotKeysOnToggle = std::make_unique<juce::ToggleButton>();
    hotKeysOnToggle->setBounds (90, 22, 44, 28);
    hotKeysOnToggle->setLookAndFeel (&onLook);
    hotKeysOnToggle->setToggleState (true, juce::dontSendNotification);
    hotKeysOnToggle->addListener (this);
    addAndMakeVisible (*hotKeysOnToggle);

    hotKeysOffToggle = std::make_unique<juce::ToggleButton>();
    hotKeysOffToggle->setLookAndFeel (&offLook);
    hotKeysOffToggle->setBounds (hotKeysOnToggle->getRight() + 6, 22, 44, 28);
    hotKeysOffToggle->setToggleState (false, juce::dontSendNotification);
    hotKeysOffToggle->addListener (this);
    addAndMakeVisible (*hotKeysOffToggle);

    importButton = std::make_unique<juce::ToggleButton>();
    importButton->setBounds (260, 21, 98, 30);
    importButton->addListener (this);
    importButton->setLookAndFeel (&importLook);
    addAndMakeVisible (*importButton);

    // The slider reports the stored volume later (asynchronously), snapped to its steps.
    volumeSlider->setValue (read_settings_int ("sset", "texiaoVol", 50), juce::sendNotificationAsync);
    pad->setVolume ((int) volumeSlider->getValue());

    if (read_settings_int ("sset", "texiaofast", 0) != 0)
    {
        hotKeysOnToggle->setToggleState (true, juce::dontSendNotification);
        hotKeysOffToggle->setToggleState (false, juce::dontSendNotification);
        pad->hotKeysEnabled = true;
        pad->startHotKeyThread();
    }
    else
    {
        hotKeysOnToggle->setToggleState (false, juce::dontSendNotification);
        hotKeysOffToggle->setToggleState (true, juce::dontSendNotification);
        pad->hotKeysEnabled = false;
        pad->stopHotKeyThread();
    }
}

special_voice_panel::~special_voice_panel()
{
    viewport.reset();
    hotKeysOnToggle.reset();
    hotKeysOffToggle.reset();
    importButton.reset();
    volumeLabel.reset();
    volumeSlider.reset();
    closeMciDevice (mciDeviceId);
}

void special_voice_panel::sliderValueChanged (juce::Slider* s)
{
    if (s != volumeSlider.get())
        return;

    auto v = (int) volumeSlider->getValue();
    pad->setVolume (v);
    volumeLabel->setText (juce::String (v * 100 / 1000) + "%", juce::dontSendNotification);
    writeSoundSetting ("texiaoVol", juce::String (v));
}

void special_voice_panel::buttonClicked (juce::Button* b)
{
    if (b == hotKeysOnToggle.get() && hotKeysOnToggle->getToggleState())
    {
        hotKeysOffToggle->setToggleState (false, juce::dontSendNotification);
        pad->hotKeysEnabled = true;
        pad->startHotKeyThread();
        writeSoundSetting ("texiaofast", "1");
    }
    else if (b == hotKeysOffToggle.get() && hotKeysOffToggle->getToggleState())
    {
        hotKeysOnToggle->setToggleState (false, juce::dontSendNotification);
        pad->hotKeysEnabled = false;
        pad->stopHotKeyThread();
        writeSoundSetting ("texiaofast", "0");
    }
    else if (b == importButton.get())
    {
        importButton->setToggleState (false, juce::dontSendNotification);
        importSounds();
    }
}

void special_voice_panel::importSounds()
{
    juce::FileChooser chooser (english_ui == 1
                                   ? juce::String ("Please select MP3 sound effect files. You may select multiple files at once")
                                   : juce::String::fromUTF8 ("请选择音效MP3,如果有多个文件,请一并选择"),
                               juce::File::getCurrentWorkingDirectory(), "*.mp3", true);
    if (! chooser.showDialog (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::canSelectMultipleItems,
                              nullptr))
        return;

    auto chosen = chooser.getResults();
    auto folder = sound_files::folder();
    for (auto& file : chosen)
        sound_files::import_file (file, folder);   // a failed copy keeps the old sound; not reported

    if (! chosen.isEmpty())
        pad->reloadSounds();
}
