// The sound-effect panel on the screen, used with the pointer and the keyboard as a user
// uses it: sound buttons, the delete box, the key menu, the hot-key dialog, the hot-key
// switch, the volume slider and the import dialog. The player library is the fake one,
// which writes down what it is asked to do.
#include <gtest/gtest.h>
#include "core/app_state.h"
#include "core/process_globals.h"
#include "soundpad/HotKeyDialog.h"
#include "soundpad/enum_panel.h"
#include "soundpad/hot_key_file.h"
#include "soundpad/sound_button.h"
#include "soundpad/special_voice_panel.h"
#include "support/sound_pad_test_support.h"
#include "support/x_input.h"

#include "support/file_size_limit.h"

namespace
{
    using Step = ModalScript::Step;

    juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

    // A text button of the innermost modal component, by its text.
    juce::TextButton* modal_button (const juce::String& text)
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        return modal == nullptr ? nullptr
                                : find_child<juce::TextButton> (*modal, [&] (juce::TextButton& b) { return b.getButtonText() == text; });
    }

    // Waits until the modal component is of type T and has been on the screen a moment.
    template <typename T>
    Step wait_for_modal (int settleMs = 300)
    {
        auto since = std::make_shared<juce::uint32> (0);
        return [since, settleMs]
        {
            auto* modal = modal_component<T>();
            if (modal == nullptr || ! modal->isShowing())
                return false;
            if (*since == 0)
                *since = juce::Time::getMillisecondCounter();
            return juce::Time::getMillisecondCounter() - *since > (juce::uint32) settleMs;
        };
    }

    Step click_modal_button (const juce::String& text)
    {
        return [text]
        {
            auto* b = modal_button (text);
            if (b == nullptr)
                return false;
            x_click (*b);
            return true;
        };
    }

    // The key menu is open: point at item `index` (0 = "Clear Shortcut"), let it light up,
    // then click it.
    std::vector<Step> choose_menu_item (int index)
    {
        auto pointed = std::make_shared<juce::uint32> (0);
        return {
            [] { return juce::Component::getCurrentlyModalComponent() != nullptr
                        && juce::Component::getCurrentlyModalComponent()->getNumChildComponents() == 11; },
            [pointed, index]
            {
                auto* menu = juce::Component::getCurrentlyModalComponent();
                if (menu == nullptr)
                    return false;
                auto* item = menu->getChildComponent (index);
                if (*pointed == 0)
                {
                    xdotool ({ "mousemove", juce::String (item->getScreenBounds().getCentreX()),
                               juce::String (item->getScreenBounds().getCentreY()) });
                    *pointed = juce::Time::getMillisecondCounter();
                    return false;
                }
                if (juce::Time::getMillisecondCounter() - *pointed < 400)
                    return false;
                x_click (*item);
                return true;
            }
        };
    }

    std::vector<Step> operator+ (std::vector<Step> a, const std::vector<Step>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    // Asks the X server to give a window the input focus.
    void focus_window (juce::ComponentPeer& peer)
    {
        xdotool ({ "windowfocus", "--sync", juce::String ((juce::int64) (juce::pointer_sized_uint) peer.getNativeHandle()) });
    }

    // Gives the X input focus to the modal window, as a user's click on it would, and waits
    // until the program has taken it in: keys typed before then go to the window that had
    // the focus, where the modal loop drops them.
    Step focus_modal_window()
    {
        auto asked = std::make_shared<bool> (false);
        return [asked]
        {
            auto* modal = juce::Component::getCurrentlyModalComponent();
            auto* peer = modal != nullptr ? modal->getPeer() : nullptr;
            if (peer == nullptr)
                return false;
            if (! *asked)
            {
                focus_window (*peer);
                *asked = true;
            }
            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            return peer->isFocused() && (focused == nullptr || focused == modal || modal->isParentOf (focused));
        };
    }
}

class SoundPadInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        english_ui = 0;
        folder.writeSettings ("[pset]\r\nlanguage=0\r\n[sset]\r\ntexiaofast=1\r\ntexiaoVol=300\r\n");
        FakePlayer::installInto (folder);
    }
    void TearDown() override
    {
        window.reset();
        english_ui = 0;
    }

    void open()
    {
        window = std::make_unique<PanelWindow>();
        FakePlayer::clear (folder);
    }
    enum_panel& pad() { return window->pad(); }
    sound_button& button (const juce::String& name)
    {
        auto* b = window->button (name);
        if (b == nullptr)
            throw std::runtime_error ("no button for " + name.toStdString());
        return *b;
    }
    juce::StringArray calls() { return FakePlayer::calls (folder); }
    bool waitFor (std::function<bool()> condition) { return run_until (std::move (condition), 15000); }
    juce::String setting (const char* key) { return read_settings_text ("sset", key); }

    SoundPadFolder folder;
    std::unique_ptr<PanelWindow> window;
};

//============================================================================== playing

TEST_F (SoundPadInputTest, ClickOnNameOrKeyPlays)
{
    auto boom = folder.addSound ("boom.mp3");
    HotKeyMap keys;
    keys.set (0x410002, "boom");
    hot_key_file::save (hot_key_file::path(), keys);
    open();

    const juce::StringArray played { "Stop", "Load " + boom.getFullPathName(), "SetVolume -2800", "Play" };
    x_click (*button ("boom").nameButton);
    ASSERT_TRUE (waitFor ([&] { return calls().size() == 4; }));
    EXPECT_EQ (calls(), played);

    FakePlayer::clear (folder);
    x_click (*button ("boom").keyLabelButton);
    ASSERT_TRUE (waitFor ([&] { return calls().size() == 4; }));
    EXPECT_EQ (calls(), played);
}

//============================================================================== deleting

TEST_F (SoundPadInputTest, DeleteAsksAndRemovesOnlyOnYes)
{
    auto boom = folder.addSound ("boom.mp3");
    folder.addSound ("horn.mp3");
    HotKeyMap keys;
    keys.set (0x610000, "boom");
    hot_key_file::save (hot_key_file::path(), keys);
    const auto keyFile = hot_key_file::path().loadFileAsString();
    open();

    // "No", then Escape (Cancel): nothing changes.
    for (auto answer : { juce::String ("No"), juce::String ("Escape") })
    {
        auto* before = &button ("boom");
        ModalScript script ({ wait_for_modal<juce::AlertWindow>(),
                              answer == "Escape" ? ModalScript::act ([] { x_keys ("Escape"); }) : click_modal_button ("No") });
        x_click (*button ("boom").deleteButton);
        ASSERT_TRUE (waitFor ([&] { return script.finished() && juce::Component::getCurrentlyModalComponent() == nullptr; })) << answer;
        PanelWindow::settle (200);
        EXPECT_TRUE (boom.existsAsFile()) << answer;
        EXPECT_EQ (pad().soundButtons.size(), 2);
        EXPECT_EQ (window->button ("boom"), before) << "the grid was not rebuilt";
    }

    // The box itself: the panel's own look, "提示" and its question.
    {
        juce::String title, message;
        ModalScript script ({ wait_for_modal<juce::AlertWindow>(),
                              ModalScript::act ([&]
                              {
                                  auto* box = modal_component<juce::AlertWindow>();
                                  title = box->getName();
                                  message = box->getDescription();
                              }),
                              click_modal_button ("Yes") });
        x_click (*button ("boom").deleteButton);
        ASSERT_TRUE (waitFor ([&] { return ! boom.exists() && pad().soundButtons.size() == 1; }));
        EXPECT_EQ (title, utf8 ("提示"));
        EXPECT_EQ (message, utf8 ("提示. 确认删除此特效声吗?"));   // JUCE describes the box by title and message
    }
    EXPECT_EQ (pad().soundButtons[0]->soundName, "horn");
    // The key stays in the map and in the file.
    EXPECT_EQ (pad().hotKeys[0x610000], "boom");
    EXPECT_EQ (hot_key_file::path().loadFileAsString(), keyFile);
}

// A button deletes exactly the file it stands for: a WAV, or an MP3 in a sub-folder, and never
// the MP3 of the same name in the sound folder.
TEST_F (SoundPadInputTest, DeleteRemovesTheButtonsOwnFile)
{
    auto mp3 = folder.addSound ("foo.mp3");
    auto wav = folder.addSound ("foo.wav");
    auto inner = folder.addSound ("sub/foo.mp3");
    open();
    ASSERT_EQ (pad().soundButtons.size(), 3);

    int left = 3;
    for (auto* target : { &wav, &inner })
    {
        --left;
        sound_button* b = nullptr;
        for (auto* candidate : pad().soundButtons)
            if (candidate->soundFile == *target)
                b = candidate;
        ASSERT_NE (b, nullptr);
        ModalScript script ({ wait_for_modal<juce::AlertWindow>(), click_modal_button ("Yes") });
        x_click (*b->deleteButton);
        ASSERT_TRUE (waitFor ([&] { return ! target->exists() && pad().soundButtons.size() == left; })) << target->getFullPathName();
        EXPECT_TRUE (mp3.existsAsFile());
    }
    EXPECT_EQ (pad().soundButtons[0]->soundFile, mp3);
}

//============================================================================== the key menu

TEST_F (SoundPadInputTest, KeyMenuGivesKeypadKeys)
{
    folder.addSound ("boom.mp3");
    folder.addSound ("horn.mp3");
    open();

    // Numpad 5 (the sixth item).
    {
        ModalScript script (choose_menu_item (5));
        x_click (*button ("boom").keyMenuButton);
        ASSERT_TRUE (waitFor ([&] { return button ("boom").keyCode == 0x650000
                                           && button ("boom").keyLabelButton->getHeight() == 17; }));
    }
    EXPECT_EQ (button ("boom").keyLabelButton->getButtonText(), utf8 ("小键盘5"));
    EXPECT_EQ (pad().hotKeys[0x650000], "boom");
    EXPECT_TRUE (hot_key_file::path().loadFileAsString().contains ("key=\"6619136\""));

    // Numpad 5 for a second sound takes the key from the first.
    {
        ModalScript script (choose_menu_item (5));
        x_click (*button ("horn").keyMenuButton);
        ASSERT_TRUE (waitFor ([&] { return button ("horn").keyCode == 0x650000 && button ("boom").keyCode == 0; }));
    }
    EXPECT_EQ (button ("boom").nameButton->getHeight(), 34);
    EXPECT_EQ (pad().hotKeys.size(), 1);

    // "Clear Shortcut" on a sound without a key rewrites nothing.
    hot_key_file::path().deleteFile();
    {
        ModalScript script (choose_menu_item (0));
        x_click (*button ("boom").keyMenuButton);
        ASSERT_TRUE (waitFor ([&] { return script.finished() && juce::Component::getCurrentlyModalComponent() == nullptr; }));
        PanelWindow::settle (300);
    }
    EXPECT_FALSE (hot_key_file::path().exists());

    // ...and on one with a key removes it.
    {
        ModalScript script (choose_menu_item (0));
        x_click (*button ("horn").keyMenuButton);
        ASSERT_TRUE (waitFor ([&] { return button ("horn").keyCode == 0 && hot_key_file::path().exists(); }));
    }
    EXPECT_EQ (pad().hotKeys.size(), 0);
    EXPECT_EQ (button ("horn").nameButton->getHeight(), 34);
}

TEST_F (SoundPadInputTest, KeyMenuInEnglish)
{
    english_ui = 1;
    folder.addSound ("Chime.mp3");
    open();
    juce::StringArray items;
    ModalScript script (std::vector<Step> { [&]
    {
        auto* menu = juce::Component::getCurrentlyModalComponent();
        if (menu == nullptr || menu->getNumChildComponents() != 11)
            return false;
        for (auto* item : menu->getChildren())
            if (auto* handler = item->getAccessibilityHandler())
                items.add (handler->getTitle());
        return true;
    } } + choose_menu_item (0));   // "Clear Shortcut" closes it and changes nothing here
    x_click (*button ("Chime").keyMenuButton);
    ASSERT_TRUE (waitFor ([&] { return script.finished() && juce::Component::getCurrentlyModalComponent() == nullptr; }));
    const juce::StringArray expected { "Clear Shortcut", "Numpad 1", "Numpad 2", "Numpad 3", "Numpad 4", "Numpad 5",
                                       "Numpad 6", "Numpad 7", "Numpad 8", "Numpad 9", "Custom..." };
    EXPECT_EQ (items, expected);
    EXPECT_EQ (button ("Chime").keyCode, 0);
}

//============================================================================== the hot-key dialog

class HotKeyDialogInputTest : public SoundPadInputTest
{
protected:
    // Types `keys` into the dialog until it has captured a key. On a heavily loaded machine
    // keys typed right after the focus change are now and then lost on their way; typing the
    // same keys again changes nothing of what the dialog ends up with.
    static Step type_until_captured (const juce::String& keys)
    {
        auto typedAt = std::make_shared<juce::uint32> (0);
        return [keys, typedAt]
        {
            auto* dialog = modal_component<HotKeyDialog>();
            if (dialog == nullptr)
                return false;
            if (keys.isEmpty() || dialog->capturedKeyCode != 0)
                return true;
            const auto now = juce::Time::getMillisecondCounter();
            if (*typedAt == 0 || now - *typedAt > 3000)
            {
                if (*typedAt != 0)
                    if (auto* peer = dialog->getPeer())
                        focus_window (*peer);
                x_keys (keys);
                *typedAt = juce::Time::getMillisecondCounter();
            }
            return false;
        };
    }

    // Opens the dialog from the key menu of `name`, presses the keys, then ends it with
    // Confirm ("confirm") or its close button ("close").
    void capture (const juce::String& name, const juce::String& keys, const juce::String& how, juce::String* shown = nullptr)
    {
        auto steps = choose_menu_item (10) + std::vector<Step> {
            wait_for_modal<HotKeyDialog> (400),
            focus_modal_window(),
        };
        steps.push_back (type_until_captured (keys));
        steps.push_back (ModalScript::act ([shown, how]
        {
            auto* dialog = modal_component<HotKeyDialog>();
            if (shown != nullptr)
                *shown = dialog->panel()->promptLabel->getText();
            x_click (how == "close" ? *dialog->getCloseButton() : static_cast<juce::Component&> (*dialog->panel()->confirmButton));
        }));

        ModalScript script (steps);
        x_click (*button (name).keyMenuButton);
        ASSERT_TRUE (waitFor ([&] { return script.finished() && juce::Component::getCurrentlyModalComponent() == nullptr; }));
        PanelWindow::settle (300);
    }
};

TEST_F (HotKeyDialogInputTest, CapturesACombination)
{
    folder.addSound ("boom.mp3");
    open();
    juce::String shown;
    capture ("boom", "ctrl+shift+a", "confirm", &shown);
    EXPECT_EQ (shown, "Ctrl+Shift+A");
    EXPECT_EQ (button ("boom").keyCode, 0x410006);
    EXPECT_EQ (button ("boom").keyLabelButton->getButtonText(), "Ctrl+Shift+A");
    EXPECT_EQ (pad().hotKeys[0x410006], "boom");
    EXPECT_TRUE (hot_key_file::path().loadFileAsString().contains ("key=\"4259846\""));
}

TEST_F (HotKeyDialogInputTest, KeypadDigitAsTheKeyMenuGivesIt)
{
    english_ui = 1;
    folder.addSound ("Chime.mp3");
    open();
    juce::String shown;
    capture ("Chime", "KP_3", "confirm", &shown);
    EXPECT_EQ (shown, utf8 ("小键盘3"));   // in both languages
    EXPECT_EQ (button ("Chime").keyCode, 0x630000);
    EXPECT_EQ (button ("Chime").keyLabelButton->getButtonText(), "Numpad3");
}

TEST_F (HotKeyDialogInputTest, LastKeyWinsAndFunctionKeysShowTheirCharacter)
{
    folder.addSound ("boom.mp3");
    open();
    capture ("boom", "a b", "confirm");
    EXPECT_EQ (button ("boom").keyCode, 0x420000);

    juce::String shown;
    capture ("boom", "F5", "confirm", &shown);
    EXPECT_EQ (shown, "t");
    EXPECT_EQ (button ("boom").keyCode, 0x740000);
    EXPECT_EQ (pad().hotKeys.size(), 1);
}

TEST_F (HotKeyDialogInputTest, ClosingOrConfirmingNothingKeepsTheKey)
{
    folder.addSound ("boom.mp3");
    HotKeyMap keys;
    keys.set (0x610000, "boom");
    hot_key_file::save (hot_key_file::path(), keys);
    open();

    capture ("boom", "ctrl+q", "close");
    EXPECT_EQ (button ("boom").keyCode, 0x610000);
    capture ("boom", {}, "confirm");
    EXPECT_EQ (button ("boom").keyCode, 0x610000);
    EXPECT_EQ (button ("boom").keyLabelButton->getButtonText(), utf8 ("小键盘1"));
    EXPECT_EQ (pad().hotKeys.size(), 1);
}

//============================================================================== switch and volume

TEST_F (SoundPadInputTest, HotKeySwitchAndVolume)
{
    folder.addSound ("boom.mp3");
    open();
    auto& panel = window->panel();
    EXPECT_TRUE (pad().hotKeysEnabled);
    EXPECT_TRUE (panel.hotKeysOnToggle->getToggleState());

    x_click (*panel.hotKeysOffToggle);
    ASSERT_TRUE (waitFor ([&] { return ! pad().hotKeysEnabled; }));
    EXPECT_FALSE (panel.hotKeysOnToggle->getToggleState());
    EXPECT_EQ (setting ("texiaofast"), "0");

    x_click (*panel.hotKeysOnToggle);
    ASSERT_TRUE (waitFor ([&] { return pad().hotKeysEnabled; }));
    EXPECT_FALSE (panel.hotKeysOffToggle->getToggleState());
    EXPECT_EQ (setting ("texiaofast"), "1");

    // Clicking the ticked toggle unticks it and changes nothing else.
    write_settings_text ("sset", "texiaofast", "untouched");
    x_click (*panel.hotKeysOnToggle);
    ASSERT_TRUE (waitFor ([&] { return ! panel.hotKeysOnToggle->getToggleState(); }));
    PanelWindow::settle (200);
    EXPECT_TRUE (pad().hotKeysEnabled);
    EXPECT_FALSE (panel.hotKeysOffToggle->getToggleState());
    EXPECT_EQ (setting ("texiaofast"), "untouched");

    // The volume: a click at the slider's right end.
    auto track = panel.volumeSlider->getScreenBounds();
    x_click_at ({ track.getRight() - 1, track.getCentreY() });
    ASSERT_TRUE (waitFor ([&] { return panel.volumeSlider->getValue() == 1000.0; }));
    EXPECT_EQ (panel.volumeLabel->getText(), "100%");
    EXPECT_EQ (setting ("texiaoVol"), "1000");
    EXPECT_TRUE (calls().contains ("SetVolume 0"));
}

//============================================================================== import

class ImportInputTest : public SoundPadInputTest
{
protected:
    void SetUp() override
    {
        SoundPadInputTest::SetUp();
        chosen = folder.folder().getChildFile ("chosen");
        chosen.createDirectory();
        previousDirectory = juce::File::getCurrentWorkingDirectory();
        chosen.setAsCurrentWorkingDirectory();   // where the dialog starts
    }
    void TearDown() override
    {
        previousDirectory.setAsCurrentWorkingDirectory();
        SoundPadInputTest::TearDown();
    }

    // Opens the import dialog; selects every file ("all") or cancels ("cancel"). beforeOpen
    // runs just before the click on "Open".
    void runImport (const juce::String& how, std::function<void()> beforeOpen = {})
    {
        std::vector<Step> steps { wait_for_modal<juce::FileChooserDialogBox> (300) };
        if (how == "all")
        {
            steps.push_back ([]
            {
                auto* box = modal_component<juce::FileChooserDialogBox>();
                auto* list = find_child<juce::ListBox> (*box);
                if (list == nullptr || list->getModel() == nullptr || list->getModel()->getNumRows() < 2)
                    return false;
                auto row = list->getRowPosition (0, true);
                x_click_at (list->localPointToGlobal (row.getCentre()));
                return true;
            });
            steps.push_back ([]
            {
                auto* list = find_child<juce::ListBox> (*modal_component<juce::FileChooserDialogBox>());
                return list->isRowSelected (0) && list->hasKeyboardFocus (true);
            });
            // Ctrl+A selects every file (pressed again should the list not have seen it yet).
            steps.push_back ([pressed = std::make_shared<juce::uint32> (0)]
            {
                auto* list = find_child<juce::ListBox> (*modal_component<juce::FileChooserDialogBox>());
                if (list->getNumSelectedRows() >= 2)
                    return true;
                if (juce::Time::getMillisecondCounter() - *pressed > 2000)
                {
                    x_keys ("ctrl+a");
                    *pressed = juce::Time::getMillisecondCounter();
                }
                return false;
            });
            if (beforeOpen)
                steps.push_back (ModalScript::act (beforeOpen));
            // "Open" (clicked again should the box still be there a while later).
            steps.push_back ([clicked = std::make_shared<juce::uint32> (0)]
            {
                auto* open = modal_button ("Open");
                if (open == nullptr)
                    return true;
                if (juce::Time::getMillisecondCounter() - *clicked > 3000)
                {
                    x_click (*open);
                    *clicked = juce::Time::getMillisecondCounter();
                }
                return false;
            });
        }
        else
            steps.push_back (click_modal_button ("Cancel"));

        ModalScript script (steps);
        x_click (*window->panel().importButton);
        ASSERT_TRUE (waitFor ([&] { return script.finished() && juce::Component::getCurrentlyModalComponent() == nullptr; }));
        PanelWindow::settle (300);
    }

    juce::File chosen, previousDirectory;
};

TEST_F (ImportInputTest, TwoFilesOneReplacing)
{
    chosen.getChildFile ("new.mp3").replaceWithText ("new sound");
    chosen.getChildFile ("boom.mp3").replaceWithText ("better boom");
    chosen.getChildFile ("notes.txt").replaceWithText ("not a sound");
    folder.addSound ("boom.mp3", "old boom");
    open();
    ASSERT_EQ (pad().soundButtons.size(), 1);

    runImport ("all");
    EXPECT_EQ (folder.sounds().getChildFile ("boom.mp3").loadFileAsString(), "better boom");
    EXPECT_EQ (folder.sounds().getChildFile ("new.mp3").loadFileAsString(), "new sound");
    EXPECT_FALSE (folder.sounds().getChildFile ("notes.txt").exists());
    EXPECT_EQ (pad().soundButtons.size(), 2);
    EXPECT_NE (window->button ("new"), nullptr);
    EXPECT_FALSE (window->panel().importButton->getToggleState());
}

TEST_F (ImportInputTest, CancelledChangesNothing)
{
    chosen.getChildFile ("new.mp3").replaceWithText ("new sound");
    chosen.getChildFile ("other.mp3").replaceWithText ("other");
    folder.addSound ("boom.mp3", "old boom");
    open();
    auto* before = window->button ("boom");

    runImport ("cancel");
    EXPECT_FALSE (folder.sounds().getChildFile ("new.mp3").exists());
    EXPECT_EQ (window->button ("boom"), before) << "the grid was not rebuilt";
}

#if ! JUCE_WINDOWS
// A full disk during the copy (here a file size limit): the old sound stays whole.
TEST_F (ImportInputTest, FullDiskKeepsTheOldSound)
{
    chosen.getChildFile ("boom.mp3").replaceWithText (juce::String::repeatedString ("0123456789", 20000));
    chosen.getChildFile ("small.mp3").replaceWithText ("small");
    folder.addSound ("boom.mp3", "old boom");
    open();

    // The disk fills from the click on "Open" (the copies follow at once) until the import is over.
    std::unique_ptr<ScopedFileSizeLimit> fullDisk;
    runImport ("all", [&] { fullDisk = std::make_unique<ScopedFileSizeLimit> (50000); });
    fullDisk.reset();

    EXPECT_EQ (folder.sounds().getChildFile ("boom.mp3").loadFileAsString(), "old boom");
    EXPECT_EQ (folder.sounds().getChildFile ("small.mp3").loadFileAsString(), "small");
    EXPECT_EQ (pad().soundButtons.size(), 2);
}
#endif
