#include "support/sound_pad_test_support.h"
#include "support/mainpage_test_support.h"
#include "core/app_state.h"
#include "platform/dynamic_library.h"
#include "soundpad/enum_panel.h"
#include "soundpad/sound_button.h"
#include "soundpad/sound_files.h"
#include "soundpad/special_voice_panel.h"

namespace
{
    juce::File buildFolder()
    {
        // Test binaries live in <build>/tests, the program folder is <build>/program.
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
    }

    template <typename Fn>
    void with_fake (const ScopedProgramFolder& folder, Fn&& use)
    {
        platform::DynamicLibrary lib;
        if (lib.open (folder.folder(), "libmp3.dll"))
            use (lib);
    }
}

juce::File FakePlayer::built (bool withPlay)
{
    return buildFolder().getChildFile ("tests/variants")
                        .getChildFile (platform::DynamicLibrary::nativeName (withPlay ? "fake_player.dll" : "fake_player_no_play.dll"));
}

void FakePlayer::installInto (const ScopedProgramFolder& folder, bool withPlay)
{
    auto target = folder.folder().getChildFile (platform::DynamicLibrary::nativeName ("libmp3.dll"));
    target.deleteFile();
   #if JUCE_WINDOWS
    built (withPlay).copyFileTo (target);
   #else
    built (withPlay).createSymbolicLink (target, true);
   #endif
}

juce::StringArray FakePlayer::calls (const ScopedProgramFolder& folder)
{
    juce::StringArray lines;
    with_fake (folder, [&] (platform::DynamicLibrary& lib)
    {
        if (auto* f = reinterpret_cast<int (*) (char*, int)> (lib.find ("fake_player_calls")))
        {
            std::vector<char> text ((size_t) f (nullptr, 0) + 1);
            f (text.data(), (int) text.size());
            lines.addLines (juce::String::fromUTF8 (text.data()));
        }
    });
    lines.removeEmptyStrings();
    return lines;
}

void FakePlayer::clear (const ScopedProgramFolder& folder)
{
    with_fake (folder, [] (platform::DynamicLibrary& lib)
    {
        if (auto* f = reinterpret_cast<void (*)()> (lib.find ("fake_player_clear")))
            f();
    });
}

juce::File built_player_library()
{
    return buildFolder().getChildFile ("program").getChildFile (platform::DynamicLibrary::nativeName ("libmp3.dll"));
}

void install_built_player (const ScopedProgramFolder& folder)
{
    auto target = folder.folder().getChildFile (built_player_library().getFileName());
    target.deleteFile();
   #if JUCE_WINDOWS
    built_player_library().copyFileTo (target);
   #else
    built_player_library().createSymbolicLink (target, true);
   #endif
}

namespace
{
    bool audible (const std::vector<std::int16_t>& s, size_t frame, int threshold)
    {
        return std::abs (s[2 * frame]) > threshold || std::abs (s[2 * frame + 1]) > threshold;
    }
}

long first_audible (const std::vector<std::int16_t>& s, size_t from, int threshold)
{
    for (size_t f = from; f < s.size() / 2; ++f)
        if (audible (s, f, threshold))
            return (long) f;
    return -1;
}

long last_audible (const std::vector<std::int16_t>& s, int threshold)
{
    for (size_t f = s.size() / 2; f-- > 0;)
        if (audible (s, f, threshold))
            return (long) f;
    return -1;
}

SoundPadFolder::SoundPadFolder()
{
    use_built_skin (*this);
}

juce::File SoundPadFolder::sounds() const
{
    return sound_files::folder();
}

juce::File SoundPadFolder::addSound (const juce::String& relativePath, const juce::String& content) const
{
    auto file = sounds().getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    file.replaceWithText (content);
    return file;
}

PanelWindow::PanelWindow()
{
    window = std::make_unique<juce::DocumentWindow> ("sound pad", juce::Colours::black, 0, true);
    window->setUsingNativeTitleBar (false);
    content = std::make_unique<special_voice_panel>();
    content->setSize (382, 574);
    window->setContentNonOwned (content.get(), true);
    window->setTopLeftPosition (100, 100);
    window->setVisible (true);
    window->toFront (true);
    settle (200);
}

PanelWindow::~PanelWindow()
{
    window->clearContentComponent();
    content.reset();
    window.reset();
}

enum_panel& PanelWindow::pad()
{
    return *content->pad;
}

sound_button* PanelWindow::button (const juce::String& name)
{
    for (auto* b : pad().soundButtons)
        if (b->soundName == name)
            return b;
    return nullptr;
}

void PanelWindow::settle (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}
