// The sound-effect pad against the fake player library: binding the library, what each
// command and click asks of it, the grid it builds from the sound folder, the hot keys it
// keeps, and the panel's settings.
#include <gtest/gtest.h>
#include "core/app_state.h"
#include "core/my_message.h"
#include "core/process_globals.h"
#include "soundpad/SoundPlayerLibrary.h"
#include "soundpad/enum_panel.h"
#include "soundpad/hot_key_file.h"
#include "soundpad/sound_button.h"
#include "soundpad/special_voice_panel.h"
#include "support/sound_pad_test_support.h"

namespace
{
    juce::StringArray playing (const juce::File& file, int level)
    {
        return { "Stop", "Load " + file.getFullPathName(), "SetVolume " + juce::String (level), "Play" };
    }

    void post (enum_panel& pad, const juce::String& command, const juce::String& argument = {})
    {
        post_my_message (pad, command, argument);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
}

class SoundPadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        english_ui = 0;
        FakePlayer::installInto (folder);
        FakePlayer::clear (folder);
    }
    void TearDown() override
    {
        pad.reset();
        english_ui = 0;
    }

    enum_panel& makePad()
    {
        pad = std::make_unique<enum_panel>();
        FakePlayer::clear (folder);
        return *pad;
    }
    juce::StringArray calls() { return FakePlayer::calls (folder); }

    SoundPadFolder folder;
    std::unique_ptr<enum_panel> pad;
};

//============================================================================== the player library

TEST_F (SoundPadTest, LibraryBindsItsFourFunctions)
{
    SoundPlayerLibrary library;
    ASSERT_TRUE (library.load (folder.folder().getFullPathName() + "/libmp3.dll"));
    EXPECT_NE (playerLoad, nullptr);
    EXPECT_NE (playerPlay, nullptr);
    EXPECT_NE (playerStop, nullptr);
    EXPECT_NE (playerSetVolume, nullptr);

    library.unload();
    EXPECT_EQ (playerLoad, nullptr);
    EXPECT_EQ (playerPlay, nullptr);
    EXPECT_EQ (playerStop, nullptr);
    EXPECT_EQ (playerSetVolume, nullptr);
    EXPECT_FALSE (library.isLoaded());
    library.unload();   // a second unload frees nothing and empties nothing more
    EXPECT_FALSE (library.isLoaded());
    EXPECT_EQ (playerLoad, nullptr);
}

// A library once loaded from a path stays found there (the loader remembers it), so these
// start from folders where nothing was ever loaded.
TEST (SoundPadLibrary, MissingLibraryIsSkipped)
{
    SoundPadFolder folder;
    SoundPlayerLibrary missing;
    EXPECT_FALSE (missing.load (folder.folder().getFullPathName() + "/libmp3.dll"));
    EXPECT_EQ (playerLoad, nullptr);

    // Every click and command plays nothing, and nothing breaks.
    folder.addSound ("boom.mp3");
    enum_panel pad;
    EXPECT_FALSE (pad.soundPlayer.isLoaded());
    post (pad, "play", "boom");
    post (pad, "stop_play");
    pad.setVolume (500);
    ASSERT_EQ (pad.soundButtons.size(), 1);
    pad.soundButtons[0]->nameButton->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

TEST (SoundPadLibrary, MissingFunctionIsSkipped)
{
    SoundPadFolder folder;
    FakePlayer::installInto (folder, false);
    auto file = folder.addSound ("boom.mp3");
    enum_panel pad;
    EXPECT_EQ (playerPlay, nullptr);
    EXPECT_NE (playerLoad, nullptr);
    FakePlayer::clear (folder);
    post (pad, "play", "boom");
    const juce::StringArray expected { "Stop", "Load " + file.getFullPathName(), "SetVolume -2800" };
    EXPECT_EQ (FakePlayer::calls (folder), expected);
}

TEST (SoundPlayerLibraryMci, ClosingIdZeroSendsNothing)
{
    int id = 0;
    closeMciDevice (id);
    EXPECT_EQ (id, 0);
}

//============================================================================== playing

TEST_F (SoundPadTest, PlaysStopLoadVolumePlay)
{
    auto boom = folder.addSound ("boom.mp3");
    auto& p = makePad();
    EXPECT_EQ (p.volume, 300);

    post (p, "play", "boom");
    EXPECT_EQ (calls(), playing (boom, -2800));

    struct Case { int volume, level; };
    for (auto c : { Case { 0, -10000 }, Case { -5, -10000 }, Case { 1, -3996 }, Case { 300, -2800 }, Case { 1000, 0 } })
    {
        FakePlayer::clear (folder);
        p.setVolume (c.volume);
        EXPECT_EQ (calls(), juce::StringArray ("SetVolume " + juce::String (c.level))) << c.volume;
        FakePlayer::clear (folder);
        post (p, "play", "boom");
        EXPECT_EQ (calls(), playing (boom, c.level)) << c.volume;
    }
}

TEST_F (SoundPadTest, CommandsByExactName)
{
    auto& p = makePad();
    auto elsewhere = folder.file ("\\elsewhere.mp3");
    post (p, "play_path", elsewhere.getFullPathName());
    EXPECT_EQ (calls(), playing (elsewhere, -2800));

    FakePlayer::clear (folder);
    post (p, "stop_play");
    EXPECT_EQ (calls(), juce::StringArray ("Stop"));

    FakePlayer::clear (folder);
    for (auto* other : { "Play", "play ", "stop", "reload", "" })
        post (p, other, "boom");
    EXPECT_TRUE (calls().isEmpty()) << calls().joinIntoString ("|");
}

// Names from the hot-key file name a file directly in the sound folder or nothing.
TEST_F (SoundPadTest, OnlyPlainNamesArePlayed)
{
    folder.addSound ("sub/inner.mp3");
    auto& p = makePad();
    for (auto* name : { "../sound/ktcn/sub/inner", "sub/inner", "sub\\inner", "", "..", "/etc/passwd" })
        p.playSound (name);
    EXPECT_TRUE (calls().isEmpty()) << calls().joinIntoString ("|");

    p.playSound (juce::String::fromUTF8 ("~掌声"));
    EXPECT_EQ (calls()[1], "Load " + folder.sounds().getFullPathName() + juce::File::getSeparatorString() + juce::String::fromUTF8 ("~掌声.mp3"));
}

TEST_F (SoundPadTest, DestructionStopsAndUnbinds)
{
    makePad();
    EXPECT_EQ (activeSoundPad, pad.get());
    pad.reset();
    EXPECT_EQ (calls(), juce::StringArray ("Stop"));
    EXPECT_EQ (activeSoundPad, nullptr);
    EXPECT_EQ (playerStop, nullptr);
}

//============================================================================== the grid

TEST_F (SoundPadTest, GridOfTheSoundFolder)
{
    auto& empty = makePad();
    EXPECT_EQ (empty.soundButtons.size(), 0);
    EXPECT_EQ (empty.getBounds(), juce::Rectangle<int> (0, 0, 345, 74));

    for (auto* name : { "a.mp3", "b.mp3", "c.wav" })
        folder.addSound (name);
    empty.reloadSounds();
    EXPECT_EQ (empty.soundButtons.size(), 3);
    EXPECT_EQ (empty.getHeight(), 128);

    for (auto* name : { "sub/d.mp3", "sub/deeper/e.ogg", "掌声.mp3", "f" })
        folder.addSound (juce::String::fromUTF8 (name));
    empty.reloadSounds();
    ASSERT_EQ (empty.soundButtons.size(), 7);
    EXPECT_EQ (empty.getBounds(), juce::Rectangle<int> (0, 0, 345, 182));
    const juce::Point<int> at[] = { { 15, 20 }, { 122, 20 }, { 229, 20 }, { 15, 74 }, { 122, 74 }, { 229, 74 }, { 15, 128 } };
    juce::StringArray names;
    for (int i = 0; i < 7; ++i)
    {
        auto* b = empty.soundButtons[i];
        EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (at[i].x, at[i].y, 92, 34)) << i;
        EXPECT_EQ (b->getParentComponent(), &empty);
        EXPECT_TRUE (b->isVisible());
        EXPECT_EQ (b->nameButton->getButtonText(), b->soundName);
        names.add (b->soundName);
    }
    names.sort (false);
    const juce::StringArray expected { "a", "b", "c", "d", "e", "f", juce::String::fromUTF8 ("掌声") };
    EXPECT_EQ (names, expected);
}

TEST_F (SoundPadTest, SameNameTwiceBothPlayTheMp3)
{
    auto mp3 = folder.addSound ("boom.mp3");
    folder.addSound ("boom.wav");
    auto& p = makePad();
    ASSERT_EQ (p.soundButtons.size(), 2);
    for (auto* b : p.soundButtons)
    {
        FakePlayer::clear (folder);
        b->nameButton->triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        EXPECT_EQ (calls(), playing (mp3, -2800)) << b->soundFile.getFileName();
    }
}

//============================================================================== hot keys

TEST_F (SoundPadTest, ButtonsShowTheFirstKeyInMapOrder)
{
    folder.addSound ("boom.mp3");
    folder.addSound ("horn.mp3");
    HotKeyMap stored;
    stored.set (0x410002, "boom");   // Ctrl+A, slot 66
    stored.set (0x620000, "boom");   // keypad 2, slot 39: shown
    stored.set (0x650000, "gone");   // a sound that is not there
    hot_key_file::save (hot_key_file::path(), stored);

    auto& p = makePad();
    EXPECT_EQ (p.hotKeys.size(), 3);
    auto* boom = p.soundButtons[0]->soundName == "boom" ? p.soundButtons[0] : p.soundButtons[1];
    auto* horn = boom == p.soundButtons[0] ? p.soundButtons[1] : p.soundButtons[0];
    EXPECT_EQ (boom->keyCode, 0x620000);
    EXPECT_EQ (boom->keyLabelButton->getButtonText(), juce::String::fromUTF8 ("小键盘2"));
    EXPECT_EQ (boom->nameButton->getBounds(), juce::Rectangle<int> (0, 0, 71, 17));
    EXPECT_EQ (boom->keyLabelButton->getBounds(), juce::Rectangle<int> (0, 17, 71, 17));
    EXPECT_EQ (horn->keyCode, 0);
    EXPECT_EQ (horn->nameButton->getBounds(), juce::Rectangle<int> (0, 0, 71, 34));
    EXPECT_EQ (horn->keyLabelButton->getHeight(), 0);

    // The key moves to another sound: after the refresh the first shows none.
    p.editHotKey (1, "horn", 0x620000);
    post (p, "refresh buttons");
    EXPECT_EQ (horn->keyCode, 0x620000);
    EXPECT_EQ (boom->keyCode, 0x410002);
    EXPECT_EQ (boom->keyLabelButton->getButtonText(), "Ctrl+A");
}

TEST_F (SoundPadTest, EveryEditRewritesTheFile)
{
    auto& p = makePad();
    auto file = hot_key_file::path();
    EXPECT_FALSE (file.exists());

    p.editHotKey (1, "abc", 0x410002);
    EXPECT_EQ (file.loadFileAsString(), hot_key_file::text_of (p.hotKeys));
    p.editHotKey (1, "b", 0x650000);
    EXPECT_TRUE (file.loadFileAsString().contains ("<item file=\"1.hA\"  key=\"6619136\" /><item file=\"3.gI1X\""));

    // Deleted while the panel runs: the next edit writes the whole map again.
    file.deleteFile();
    p.editHotKey (3, "ignored", 1);
    EXPECT_EQ (file.loadFileAsString(), hot_key_file::text_of (p.hotKeys));
    EXPECT_EQ (p.hotKeys.size(), 2);

    p.editHotKey (2, {}, 0x410002);
    EXPECT_EQ (p.hotKeys.size(), 1);
    EXPECT_FALSE (file.loadFileAsString().contains ("4259842"));
}

TEST_F (SoundPadTest, EachLanguageItsFileAndFolder)
{
    english_ui = 1;
    folder.addSound ("Chime.mp3");
    HotKeyMap stored;
    stored.set (0x610000, "Chime");
    hot_key_file::save (folder.file ("\\setting\\hotkey_en.xml"), stored);
    HotKeyMap other;
    other.set (0x620000, "Chime");
    hot_key_file::save (folder.file ("\\setting\\hotkey_cn.xml"), other);

    auto& p = makePad();
    ASSERT_EQ (p.soundButtons.size(), 1);
    EXPECT_EQ (p.soundButtons[0]->keyLabelButton->getButtonText(), "Numpad1");
    EXPECT_EQ (p.hotKeys.size(), 1);
}

//============================================================================== the panel's settings

class SoundPanelSettingsTest : public SoundPadTest
{
protected:
    special_voice_panel& makePanel (const juce::String& settings)
    {
        if (settings.isNotEmpty())
            folder.writeSettings (settings);
        panel = std::make_unique<special_voice_panel>();
        return *panel;
    }
    void TearDown() override
    {
        panel.reset();
        SoundPadTest::TearDown();
    }
    juce::String setting (const char* key) { return read_settings_text ("sset", key); }
    static void settle() { juce::MessageManager::getInstance()->runDispatchLoopUntil (100); }

    std::unique_ptr<special_voice_panel> panel;
};

TEST_F (SoundPanelSettingsTest, DefaultsWithoutSettings)
{
    auto& p = makePanel ({});
    EXPECT_EQ (p.volumeSlider->getValue(), 50.0);
    EXPECT_EQ (p.pad->volume, 50);
    EXPECT_EQ (p.volumeLabel->getText(), "0");   // until the slider's notification arrives
    settle();
    EXPECT_EQ (p.volumeLabel->getText(), "5%");
    EXPECT_EQ (setting ("texiaoVol"), "50");
    EXPECT_FALSE (p.pad->hotKeysEnabled);
    EXPECT_FALSE (p.hotKeysOnToggle->getToggleState());
    EXPECT_TRUE (p.hotKeysOffToggle->getToggleState());
    EXPECT_FALSE (p.pad->isThreadRunning());
    EXPECT_EQ (p.viewport->getViewedComponent(), p.pad);
}

TEST_F (SoundPanelSettingsTest, StoredValuesSnappedAndWrittenBack)
{
    struct Case { const char* stored; double slider; const char* label; const char* written; };
    const Case cases[] = {
        { "52", 50, "5%", "50" }, { "998", 1000, "100%", "1000" }, { "5000", 1000, "100%", "1000" },
        { "12", 10, "1%", "10" }, { "2", 0, "0", "2" }, { "-7", 0, "0", "-7" }, { "x", 0, "0", "x" },
    };
    for (auto& c : cases)
    {
        auto& p = makePanel ("[sset]\r\ntexiaoVol=" + juce::String (c.stored) + "\r\n");
        settle();
        EXPECT_EQ (p.volumeSlider->getValue(), c.slider) << c.stored;
        EXPECT_EQ (p.volumeLabel->getText(), c.label) << c.stored;
        EXPECT_EQ (setting ("texiaoVol"), c.written) << c.stored;
        panel.reset();
    }
}

TEST_F (SoundPanelSettingsTest, HotKeySwitchFromSettings)
{
    auto& on = makePanel ("[sset]\r\ntexiaofast=2\r\n");
    EXPECT_TRUE (on.pad->hotKeysEnabled);
    EXPECT_TRUE (on.hotKeysOnToggle->getToggleState());
    EXPECT_FALSE (on.hotKeysOffToggle->getToggleState());
}

TEST_F (SoundPanelSettingsTest, SliderPercentages)
{
    auto& p = makePanel ({});
    settle();
    struct Case { int value; const char* label; int level; };
    for (auto c : { Case { 5, "0%", -3980 }, Case { 15, "1%", -3940 }, Case { 995, "99%", -20 }, Case { 1000, "100%", 0 },
                    Case { 0, "0%", -10000 } })
    {
        FakePlayer::clear (folder);
        p.volumeSlider->setValue (c.value, juce::sendNotificationSync);
        EXPECT_EQ (p.volumeLabel->getText(), c.label) << c.value;
        EXPECT_EQ (setting ("texiaoVol"), juce::String (c.value));
        EXPECT_EQ (p.pad->volume, c.value);
        EXPECT_EQ (calls(), juce::StringArray ("SetVolume " + juce::String (c.level))) << c.value;
    }
}

//============================================================================== the keyboard hook

#if ! JUCE_WINDOWS
 #include "platform/keyboard_hook.h"
 #include "support/scoped_env.h"

// Where the hook cannot see the keys of the session it is not installed: the pad says so on
// the debugger output (standard error here), and its buttons still play.
TEST_F (SoundPadTest, HookFailsWithoutAnX11Session)
{
    auto file = folder.addSound ("boom.mp3");
    struct Case { const char* name; const char* value; };
    for (auto c : { Case { "WAYLAND_DISPLAY", "wayland-0" }, Case { "DISPLAY", nullptr } })
    {
        std::unique_ptr<ScopedEnv> wayland, display;
        if (c.value != nullptr)
            wayland = std::make_unique<ScopedEnv> (c.name, c.value);
        else
            display = std::make_unique<ScopedEnv> (c.name, nullptr);

        auto noProc = [] (int, platform::HookWParam, platform::HookLParam) -> platform::HookResult { return 0; };
        EXPECT_EQ (platform::install_keyboard_hook (noProc), nullptr) << c.name;

        testing::internal::CaptureStderr();
        auto& p = makePad();
        EXPECT_EQ (testing::internal::GetCapturedStderr(), "hook fail\n") << c.name;
        EXPECT_EQ (hotKeyHookHandle, nullptr);
        post (p, "play", "boom");
        EXPECT_EQ (calls(), playing (file, -2800)) << c.name;
        pad.reset();
    }
}

TEST (KeyboardHook, InstalledOnAnX11Display)
{
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X server";
    auto noProc = [] (int, platform::HookWParam, platform::HookLParam) -> platform::HookResult { return 0; };
    EXPECT_NE (platform::install_keyboard_hook (noProc), nullptr) << "on " << std::getenv ("DISPLAY");
    EXPECT_EQ (platform::call_next_hook (nullptr, 0, platform::wmKeyDown, 0), 0);
}
#endif
