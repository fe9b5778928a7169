#include "platform/key_press_codes.h"
#include "platform/key_codes.h"
#include "platform/linux/x_keyboard.h"
#include "platform/linux/x_keys.h"

#include <deque>
#include <X11/Xlib.h>
#undef KeyPress   // X.h's event type, which would hide juce::KeyPress (x11::keyPressEvent)

namespace platform
{
// A second X connection that selects the window's key presses too (X gives key events to
// every client that asks), so each press's X key code is known.
struct KeyPressCodes::Watcher
{
    explicit Watcher (::Window w) : display (XOpenDisplay (nullptr)), window (w)
    {
        if (display == nullptr)
            return;
        mapping = std::make_unique<x11::KeyboardMapping> (display);
        XSelectInput (display, window, KeyPressMask);
        XSync (display, False);
    }

    ~Watcher()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    // The X event of the press JUCE has just reported. JUCE got it from the server before
    // this round trip, so the server has queued our copy by the time XSync returns; earlier
    // presses that JUCE reported elsewhere (or not at all) are passed over.
    bool find (int juceLinuxCode, XKeyEvent& found)
    {
        XSync (display, False);
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
            if (event.type == x11::keyPressEvent)
                pending.push_back (event.xkey);
        }
        while (! pending.empty())
        {
            auto event = pending.front();
            pending.pop_front();
            if (mapping->juceLinuxKeyCode (event.keycode, event.state) == juceLinuxCode)
            {
                found = event;
                return true;
            }
        }
        return false;
    }

    Display* display;
    ::Window window;
    std::unique_ptr<x11::KeyboardMapping> mapping;
    std::deque<XKeyEvent> pending;
};

KeyPressCodes::KeyPressCodes (juce::Component& window)
{
    if (auto* peer = window.getPeer())
    {
        watcher = std::make_unique<Watcher> ((::Window) (juce::pointer_sized_uint) peer->getNativeHandle());
        if (watcher->display == nullptr)
            watcher.reset();
    }
}

KeyPressCodes::~KeyPressCodes() = default;

int KeyPressCodes::windowsKeyCode (const juce::KeyPress& press)
{
    int virtualKey = 0;
    XKeyEvent event {};
    if (watcher != nullptr && watcher->find (press.getKeyCode(), event))
        virtualKey = watcher->mapping->virtualKey (event.keycode, event.state);
    else
        virtualKey = x11::virtual_key_for_juce_key_code (press.getKeyCode());

    // A key Windows has no code for (a character of another layout) keeps JUCE's code.
    auto code = juce_key_code_for_virtual_key (virtualKey);
    return code != 0 ? code : press.getKeyCode();
}
}
