#include "soundpad/enum_panel.h"
#include "core/direct_sound.h"
#include "core/first_picture.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "soundpad/hot_key_file.h"
#include "soundpad/hot_key_hook.h"
#include "soundpad/sound_button.h"
#include "soundpad/sound_files.h"

enum_panel::enum_panel()
    : juce::Thread ("hotkeythread")
{
    activeSoundPad = this;
    hotKeysEnabled = true;

    loadHotKeys();
    reloadSounds();

    deviceManager = get_direct_sound_manager();

    // The hook (on Linux its own connection to the X server) and the player library are
    // nothing the first picture shows: at start they wait for it.
    run_after_first_picture ([pad = juce::Component::SafePointer<enum_panel> (this)]
    {
        if (pad != nullptr)
            pad->connectPlayerAndHotKeys();
    });
}

void enum_panel::connectPlayerAndHotKeys()
{
    // The time Windows grants a low-level hook procedure before it passes the key on without it.
    platform::set_registry_dword ("HKEY_CURRENT_USER\\Control Panel\\Desktop\\LowLevelHooksTimeout", 5000);
    install_hot_key_hook();
    soundPlayer.load (platform::program_folder().getFullPathName() + "/libmp3.dll");
}

enum_panel::~enum_panel()
{
    if (playerStop != nullptr)
        playerStop();
    soundPlayer.unload();
    hotKeys.clear();
    closeMciDevice (mciDeviceId);
    activeSoundPad = nullptr;
    stopHotKeyThread();
    soundButtons.clear();
}

void enum_panel::handleMessage (const juce::Message& message)
{
    auto* m = dynamic_cast<const my_message*> (&message);
    if (m == nullptr)
        return;

    namespace cmd = my_message_commands;
    if (m->command == cmd::play)
        playSound (m->getArgument());
    else if (m->command == cmd::stopSoundThread)
        stopHotKeyThread();
    else if (m->command == cmd::startSoundThread)
        startHotKeyThread();
    else if (m->command == cmd::refreshButtons)
        refreshButtons();
    else if (m->command == cmd::reloadAllSounds)
        reloadSounds();
    else if (m->command == cmd::playPath)
        playPath (m->getArgument());
    else if (m->command == cmd::stopPlay)
    {
        if (playerStop != nullptr)
            playerStop();
    }
}

void enum_panel::reloadSounds()
{
    stopHotKeyThread();
    removeAllChildren();
    soundButtons.clear();

    auto files = sound_files::scan (sound_files::folder());
    for (int i = 0; i < files.size(); ++i)
    {
        auto name = sound_files::name_of (files[i]);
        auto* button = soundButtons.add (new sound_button (name, hotKeys.firstCodeFor (name), files[i]));
        button->setBounds (sound_files::button_bounds (i));
        addAndMakeVisible (button);
    }

    setSize (sound_files::padWidth, sound_files::pad_height (files.size()));
    startHotKeyThread();
}

void enum_panel::refreshButtons()
{
    for (auto* button : soundButtons)
    {
        button->keyCode = hotKeys.firstCodeFor (button->soundName);
        button->updateHotKeyLabel();
    }
}

void enum_panel::startHotKeyThread()
{
    if (hotKeysEnabled)
        startThread();
}

void enum_panel::stopHotKeyThread()
{
    // Its body returns at once: waiting for it never takes long, and it is never killed.
    stopThread (-1);
}

int enum_panel::playerLevel (int padVolume)
{
    return padVolume <= 0 ? -10000 : padVolume * 4 - 4000;
}

void enum_panel::setVolume (int v)
{
    volume = v;
    if (playerSetVolume != nullptr)
        playerSetVolume (playerLevel (v));
}

void enum_panel::playSound (const juce::String& name)
{
    // The name may come from the hot-key file: only a plain file name directly in the sound
    // folder is played.
    auto file = sound_files::sound_for_name (sound_files::folder(), name);
    if (file != juce::File())
        playPath (file.getFullPathName());
}

void enum_panel::playPath (const juce::String& path)
{
    if (playerStop != nullptr)
        playerStop();
    if (playerLoad != nullptr)
        playerLoad (path.toWideCharPointer());
    if (playerSetVolume != nullptr)
        playerSetVolume (playerLevel (volume));
    if (playerPlay != nullptr)
        playerPlay();
}

void enum_panel::loadHotKeys()
{
    hot_key_file::load (hot_key_file::path(), hotKeys);
}

void enum_panel::saveHotKeys()
{
    // A failed write is not reported; the map keeps the edit.
    hot_key_file::save (hot_key_file::path(), hotKeys);
}

void enum_panel::editHotKey (int op, const juce::String& name, int code)
{
    if (op == 1)
        hotKeys.set (code, name);
    else if (op == 2)
        hotKeys.remove (code);
    saveHotKeys();
}
