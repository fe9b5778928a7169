#pragma once
#include <juce_core/juce_core.h>
#include <memory>

namespace platform
{
    // The Windows calls behind the USB audio driver's private kernel-streaming control
    // interface, one method per call. The Windows side makes them (SetupAPI, CreateFileW,
    // DeviceIoControl, Core Audio); elsewhere no such device and no endpoint is present.
    // Tests give the kernel control interface a double of their own.
    class KernelDriverCalls
    {
    public:
        virtual ~KernelDriverCalls() = default;

        // SetupDiGetClassDevsW: the set of present audio devices (KSCATEGORY_AUDIO) with
        // interfaces; false when there is none. A new set replaces an earlier one.
        virtual bool getClassDevices() = 0;
        // SetupDiDestroyDeviceInfoList of that set.
        virtual void destroyClassDevices() = 0;
        // SetupDiEnumDeviceInfo: false past the set's last device.
        virtual bool enumDevice (int index) = 0;

        enum class Property
        {
            service,
            friendlyName
        };   // SPDRP_SERVICE, SPDRP_FRIENDLYNAME
        // SetupDiGetDeviceRegistryPropertyW of the device at `index` into `buffer` (UTF-16,
        // `bufferBytes` bytes); false when the read fails.
        virtual bool deviceProperty (int index, Property property, void* buffer, int bufferBytes) = 0;

        // CompareStringW with locale 1033, ignoring case: true when the texts are equal.
        virtual bool equalIgnoringCase (const juce::String& a, const juce::String& b) = 0;

        // The first audio interface of the device at `index`: its instance id
        // (SetupDiGetDeviceInstanceIdW into a LocalAlloc buffer), the interface set for that id,
        // its first interface (SetupDiEnumDeviceInterfaces) and that interface's detail
        // (SetupDiGetDeviceInterfaceDetailW), kept until the next search.
        enum class InterfaceResult
        {
            found,
            noMemory,
            noInterface,
            failed
        };
        virtual InterfaceResult interfacePath (int index, juce::String& path) = 0;

        // CreateFileW for generic read, shared read, open existing, overlapped; false with
        // GetLastError's code.
        virtual bool createFile (const juce::String& path, juce::uint32& lastError) = 0;
        // Whether the handle is neither null nor invalid.
        virtual bool isFileOpen() const = 0;
        // CloseHandle.
        virtual void closeFile() = 0;

        // DeviceIoControl on the open handle, waited for until it completes; false when it fails.
        virtual bool deviceIoControl (juce::uint32 code, const void* in, int inSize, void* out, int outSize) = 0;

        // The friendly names (PKEY_Device_FriendlyName) of the render endpoints: the active ones,
        // then the disabled ones, at most maxPerState of each (Core Audio).
        virtual juce::StringArray renderEndpointNames (int maxPerState) = 0;
    };

    // The system's own calls: the real ones on Windows; elsewhere no device and no endpoint.
    std::unique_ptr<KernelDriverCalls> system_kernel_driver_calls();

    // The device search and the control channel of the kernel control interface, over the
    // calls above. Failures write the debugger lines the driver's tools expect.
    class KernelControl
    {
    public:
        explicit KernelControl (std::unique_ptr<KernelDriverCalls> calls);
        ~KernelControl();

        // The first present audio device whose service is `service` (compared ignoring case);
        // a device whose service cannot be read is skipped. Keeps the found device for
        // findInterfacePath.
        bool findDevice (const juce::String& service, juce::String& friendlyName);

        // The path of the found device's first audio interface.
        bool findInterfacePath (juce::String& path);

        // Opens a path for overlapped reading (closing what was open); false with the system's
        // error code.
        bool open (const juce::String& path, juce::uint32& lastError);
        bool isOpen() const;
        void close();

        // One control exchange on the open path, waited for until it completes.
        bool exchange (juce::uint32 code, const void* in, int inSize, void* out, int outSize);

        KernelDriverCalls& driverCalls() noexcept { return *calls; }

    private:
        std::unique_ptr<KernelDriverCalls> calls;
        int foundIndex = -1;
        JUCE_DECLARE_NON_COPYABLE (KernelControl)
    };
}
