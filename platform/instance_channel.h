#pragma once
#include <juce_events/juce_events.h>
#include <functional>
#include <memory>

namespace platform
{
    // How a second start of the program reaches the running one. On Windows JUCE's own
    // broadcast carries the text; this listens to it. On Linux (where JUCE's broadcast does
    // nothing) a per-user local socket carries it.
    class InstanceChannel
    {
    public:
        using Receiver = std::function<void (const juce::String& message)>;

        // Starts listening; the receiver is called on the message thread.
        explicit InstanceChannel (Receiver receiver);
        ~InstanceChannel();

        // From a starting process: hands the text to a running instance. True when one took it.
        static bool sendToRunningInstance (const juce::String& message);

        // Whether the framework's own instance lock is the one to use: true on Windows, where
        // it is the named mutex "Global\juceAppLock_" + the name, which covers the whole
        // machine (every user and session), not only the user's. On Linux JUCE keeps it as a
        // file in /var/tmp, also shared by every user of the machine, and there a per-user lock
        // (acquireInstanceLock) takes its place.
        static bool frameworkLockIsPerUser();

        // Takes the per-user lock for the rest of the process; false when another instance
        // of this user holds it.
        static bool acquireInstanceLock();

        struct Impl;
    private:
        std::unique_ptr<Impl> impl;
    };
}
