#pragma once

typedef struct _XDisplay Display;   // Xlib's own declaration

// Key events of the X server as Windows names their keys, on one X connection: the shared
// translation of the global key observer and of the hot-key dialog.
namespace platform::x11
{
    // X's KeyPress event type (X.h's macro, which clashes with juce::KeyPress and which
    // JUCE's headers take away).
    inline constexpr int keyPressEvent = 2;

    class KeyboardMapping
    {
    public:
        explicit KeyboardMapping (Display* display);

        // The Windows virtual-key code of a key code under a modifier state: the key's
        // unshifted symbol, or its keypad digit while NumLock is on (Windows reports the
        // cursor keys for the keypad digits while NumLock is off). 0 for keys Windows has no
        // code for.
        int virtualKey (unsigned keycode, unsigned state) const;

        // The key code JUCE reports on Linux for a press of this key (its character, the symbol of a
        // control character's key, the low byte of an extended key's symbol with JUCE's
        // extended flag); 0 where JUCE reports no key press.
        int juceLinuxKeyCode (unsigned keycode, unsigned state) const;

        // The modifier bit that NumLock sets on this server.
        unsigned numLock() const { return numLockMask; }

    private:
        Display* display;
        unsigned numLockMask = 0;
    };
}
