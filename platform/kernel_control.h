#pragma once
#include <juce_core/juce_core.h>
#include <memory>

namespace platform
{
    // The USB audio driver's private kernel-streaming control interface (Windows only:
    // SetupAPI to find the device, CreateFileW and DeviceIoControl to talk to it). On other
    // systems every step fails. The panel never creates one.
    class KernelControl
    {
    public:
        KernelControl();
        ~KernelControl();

        // First present audio device (KSCATEGORY_AUDIO) whose service is `service`; keeps the
        // search for findInterfacePath. Failures write the debugger lines the driver tools expect.
        bool findDevice (const juce::String& service, juce::String& friendlyName);

        // Path of the found device's first audio interface.
        bool findInterfacePath (juce::String& path);

        // Opens a path for overlapped reading; false with the system error code.
        bool open (const juce::String& path, juce::uint32& lastError);
        bool isOpen() const;
        void close();

        // One control exchange, waited for until it completes.
        bool exchange (juce::uint32 code, const void* in, size_t inSize, void* out, size_t outSize);

        struct Impl;
    private:
        std::unique_ptr<Impl> impl;
        JUCE_DECLARE_NON_COPYABLE (KernelControl)
    };

    // Names of the render endpoints: the active ones, then the disabled ones, at most
    // maxPerState of each (Windows Core Audio; empty elsewhere).
    juce::StringArray render_endpoint_names (int maxPerState);
}
