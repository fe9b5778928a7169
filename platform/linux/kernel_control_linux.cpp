#include "platform/kernel_control.h"

namespace platform
{
    namespace
    {
        // The driver and its interface exist only on Windows: here the audio device set is
        // always empty and nothing can be opened.
        struct NoKernelDriver : public KernelDriverCalls
        {
            bool getClassDevices() override { return true; }
            void destroyClassDevices() override {}
            bool enumDevice (int) override { return false; }
            bool deviceProperty (int, Property, void*, int) override { return false; }
            bool equalIgnoringCase (const juce::String& a, const juce::String& b) override { return a.equalsIgnoreCase (b); }
            InterfaceResult interfacePath (int, juce::String&) override { return InterfaceResult::failed; }
            bool createFile (const juce::String&, juce::uint32& lastError) override
            {
                lastError = 2;
                return false;
            }   // ERROR_FILE_NOT_FOUND
            bool isFileOpen() const override { return false; }
            void closeFile() override {}
            bool deviceIoControl (juce::uint32, const void*, int, void*, int) override { return false; }
            juce::StringArray renderEndpointNames (int) override { return {}; }
        };
    }

    std::unique_ptr<KernelDriverCalls> system_kernel_driver_calls()
    {
        return std::make_unique<NoKernelDriver>();
    }
}
