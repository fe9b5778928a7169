#pragma once

namespace platform
{
    // JUCE hands a Windows window's pending repaints to the system only when the display
    // reports a vertical blank (DXGI). Where no display output reports one (remote sessions,
    // virtual machines with a basic display, Wine), changes that do not come from the
    // window's own input (device events, timers, messages) would never reach the screen.
    // Once called on the message thread, every window whose vertical blanks stop gets its
    // repaints dispatched by a timer instead. Nothing to do on Linux.
   #ifdef _WIN32
    void keep_windows_repainting();
   #else
    inline void keep_windows_repainting() {}
   #endif
}
