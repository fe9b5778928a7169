#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
    // The key codes of the key presses one window receives, as JUCE reports them on Windows
    // (key_codes.h), so a code captured on either build is the same. The Windows build takes
    // JUCE's own code. The Linux build, where JUCE reports characters and cannot tell the
    // keypad's digits from the top row's, watches the window's key events on an X connection
    // of its own and translates the X key of each press; without that connection it
    // translates JUCE's code as well as it can.
    class KeyPressCodes
    {
    public:
        // A component on the desktop; watching starts at once.
        explicit KeyPressCodes (juce::Component& window);
        ~KeyPressCodes();

        // The Windows key code of this press, which the window has just received.
        int windowsKeyCode (const juce::KeyPress& press);

    private:
        struct Watcher;
        std::unique_ptr<Watcher> watcher;
        JUCE_DECLARE_NON_COPYABLE (KeyPressCodes)
    };
}
