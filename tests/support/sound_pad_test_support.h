#pragma once
// Helpers for tests of the sound-effect pad: the fake player library, a program folder with
// sounds and the build's skin, and the pad's panel in a window on the screen.
#include <juce_gui_basics/juce_gui_basics.h>
#include "support/program_folder.h"

class special_voice_panel;
class enum_panel;
class sound_button;

// tests/variants/fake_player: plays nothing, writes down every call (tests/support/fake_player).
class FakePlayer
{
public:
    static juce::File built (bool withPlay = true);
    // Puts it into the program folder under the player library's name (a link, so every test
    // of the process shares one loaded instance).
    static void installInto (const ScopedProgramFolder& folder, bool withPlay = true);
    // The calls it has had since the last clear, one a line ("Stop", "Load <path>",
    // "SetVolume -2800", "Play"), from the instance loaded from that folder.
    static juce::StringArray calls (const ScopedProgramFolder& folder);
    static void clear (const ScopedProgramFolder& folder);
};

// The real player library the build made, put into a program folder under its name (a link).
juce::File built_player_library();
void install_built_player (const ScopedProgramFolder& folder);

// Interleaved 16-bit stereo as a sink heard it: the first frame from `from` on (the last
// frame) in which either channel is louder than the threshold, or -1.
long first_audible (const std::vector<std::int16_t>& samples, size_t from = 0, int threshold = 8);
long last_audible (const std::vector<std::int16_t>& samples, int threshold = 8);

// A program folder with the build's skin and sound files of the current language.
class SoundPadFolder : public ScopedProgramFolder
{
public:
    SoundPadFolder();
    juce::File sounds() const;
    // An empty (or given) file under the sound folder ("boom.mp3", "sub/horn.wav").
    juce::File addSound (const juce::String& relativePath, const juce::String& content = "x") const;
};

// The sound-effect panel in a window of its own on the screen (382 x 574 of content).
class PanelWindow
{
public:
    PanelWindow();
    ~PanelWindow();

    special_voice_panel& panel() { return *content; }
    enum_panel& pad();
    // The button of a sound, by name (the first one), or null.
    sound_button* button (const juce::String& name);
    // Runs the message loop a little, so posted messages and queued input are handled.
    static void settle (int ms = 100);

    std::unique_ptr<juce::DocumentWindow> window;
    std::unique_ptr<special_voice_panel> content;
};
