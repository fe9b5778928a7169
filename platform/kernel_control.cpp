#include "platform/kernel_control.h"
#include "platform/system.h"

namespace platform
{
    namespace
    {
        // A UTF-16 (little-endian) property text in a buffer of `bytes` bytes; it ends at its
        // terminator or at the buffer's end, whichever comes first.
        juce::String propertyText (const juce::uint8* buffer, int bytes)
        {
            juce::String text;
            for (int i = 0; i + 1 < bytes; i += 2)
            {
                const auto unit = (juce::juce_wchar) (buffer[i] | (buffer[i + 1] << 8));
                if (unit == 0)
                    break;
                text += juce::String::charToString (unit);
            }
            return text;
        }

        constexpr int serviceBufferBytes = 256;
        constexpr int friendlyNameBufferBytes = 512;
    }

    KernelControl::KernelControl (std::unique_ptr<KernelDriverCalls> c) : calls (std::move (c)) {}

    KernelControl::~KernelControl()
    {
        close();
        if (foundIndex >= 0)
            calls->destroyClassDevices();
    }

    bool KernelControl::findDevice (const juce::String& service, juce::String& friendlyName)
    {
        if (foundIndex >= 0)
            calls->destroyClassDevices();
        foundIndex = -1;

        if (! calls->getClassDevices())
            return false;

        for (int index = 0; calls->enumDevice (index); ++index)
        {
            juce::HeapBlock<juce::uint8> buffer (serviceBufferBytes, true);
            if (! calls->deviceProperty (index, KernelDriverCalls::Property::service, buffer, serviceBufferBytes))
            {
                // A device whose service cannot be read is not the driver's: the search goes on.
                debug_output ("device " + juce::String (index) + ": service unreadable");
                continue;
            }

            if (calls->equalIgnoringCase (propertyText (buffer, serviceBufferBytes), service))
            {
                juce::HeapBlock<juce::uint8> name (friendlyNameBufferBytes, true);
                calls->deviceProperty (index, KernelDriverCalls::Property::friendlyName, name, friendlyNameBufferBytes);
                friendlyName = propertyText (name, friendlyNameBufferBytes);
                foundIndex = index;   // the set is kept for the interface path
                return true;
            }
        }

        calls->destroyClassDevices();
        return false;
    }

    bool KernelControl::findInterfacePath (juce::String& path)
    {
        if (foundIndex < 0)
            return false;

        switch (calls->interfacePath (foundIndex, path))
        {
            case KernelDriverCalls::InterfaceResult::found: return true;
            case KernelDriverCalls::InterfaceResult::noMemory: debug_output ("get device info detail 4"); return false;
            case KernelDriverCalls::InterfaceResult::noInterface: debug_output ("get device info detail 9"); return false;
            case KernelDriverCalls::InterfaceResult::failed: return false;
        }
        return false;
    }

    bool KernelControl::open (const juce::String& path, juce::uint32& lastError)
    {
        close();
        return calls->createFile (path, lastError);
    }

    bool KernelControl::isOpen() const
    {
        return calls->isFileOpen();
    }

    void KernelControl::close()
    {
        if (calls->isFileOpen())
            calls->closeFile();
    }

    bool KernelControl::exchange (juce::uint32 code, const void* in, int inSize, void* out, int outSize)
    {
        return isOpen() && calls->deviceIoControl (code, in, inSize, out, outSize);
    }
}
