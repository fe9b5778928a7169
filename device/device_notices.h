#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The device side's modal notices. Each switches the default look's native alert windows
// off for its duration (so JUCE draws it with the panel's look and its own button texts)
// and runs a nested message loop until the user closes it.
namespace device_notices
{
    // Native alert windows off in the default look while it lives; restored afterwards.
    class ScopedOwnAlertWindows
    {
    public:
        ScopedOwnAlertWindows();
        ~ScopedOwnAlertWindows();
    private:
        bool wasNative;
        JUCE_DECLARE_NON_COPYABLE (ScopedOwnAlertWindows)
    };

    // Event 10: communication timed out twice.
    void showTimeoutNotice();

    // The system language is not Chinese: 1 open the Region settings, 2 never again, 0 close.
    enum class LocaleAnswer { close = 0, openSettings = 1, neverAgain = 2 };
    LocaleAnswer askAboutSystemLocale();

    // The kernel control interface could not be opened on connection; endpointsResult is
    // check_audio_endpoints' result. Runs the answer's action itself.
    void showKernelOpenFailure (int endpointsResult);

    // The kernel interface counted too many communication errors.
    void showCommunicationErrorNotice();

    juce::String tipTitle();
}
