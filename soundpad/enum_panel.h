#pragma once
#include "soundpad/SoundPlayerLibrary.h"
#include "soundpad/hot_key_map.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace juce { class AudioDeviceManager; }
class sound_button;

// The pad: a button for every file of the language's sound folder in a grid of three
// columns, the map of hot keys to sound names and its file, and the binding of the sound
// player library. Sound buttons post their commands (my_message) to it; the keyboard hook
// plays through it (activeSoundPad).
class enum_panel : public juce::Component,
                   public juce::Button::Listener,
                   public juce::Thread,
                   public juce::MessageListener
{
public:
    enum_panel();
    ~enum_panel() override;

    // Commands of the sound buttons: "play", "stop sound thread", "start sound thread",
    // "refresh buttons", "reload all sounds", "play_path", "stop_play".
    void handleMessage (const juce::Message&) override;

    // Rebuilds the grid from the sound folder.
    void reloadSounds();
    // Gives every button the first key in map order bound to its name.
    void refreshButtons();
    // Starts "hotkeythread" while hot keys are on; stops it (its body returns at once, so
    // stopping only waits for that).
    void startHotKeyThread();
    void stopHotKeyThread();
    // The pad volume 0..1000, sent to the player at once.
    void setVolume (int v);
    // Plays name + ".mp3" of the sound folder (a name that is not a plain file name plays nothing).
    void playSound (const juce::String& name);
    // Plays the file at path.
    void playPath (const juce::String& path);

    // The hot-key file of the current language.
    void loadHotKeys();
    void saveHotKeys();
    // op 1 binds code to name, op 2 removes code; then the file is written again.
    void editHotKey (int op, const juce::String& name, int code);

    // The player library's level for a pad volume: -10000 for 0, else volume * 4 - 4000.
    static int playerLevel (int padVolume);

    // Installs the global hot-key hook and loads the player library: at once, or once the
    // window has shown its first picture while start-up waits for that.
    void connectPlayerAndHotKeys();

    void buttonClicked (juce::Button*) override {}
    void run() override {}

    int mciDeviceId = 0;
    int volume = 300;
    HotKeyMap hotKeys;
    juce::OwnedArray<sound_button> soundButtons;
    bool hotKeysEnabled = true;
    juce::AudioDeviceManager* deviceManager = nullptr;
    SoundPlayerLibrary soundPlayer;
};
