#include "support/kernel_driver_double.h"

namespace
{
    juce::uint32 wordOf (const void* bytes, int index)
    {
        return juce::ByteOrder::littleEndianInt (static_cast<const juce::uint8*> (bytes) + index * 4);
    }

    // A property as the registry hands it over: UTF-16 with its terminator, cut to the buffer.
    void putProperty (const juce::String& text, void* buffer, int bufferBytes)
    {
        auto* out = static_cast<juce::uint8*> (buffer);
        int at = 0;
        for (auto c : text)
        {
            if (at + 4 > bufferBytes)
                break;
            out[at++] = (juce::uint8) (c & 0xff);
            out[at++] = (juce::uint8) ((c >> 8) & 0xff);
        }
        if (at + 2 <= bufferBytes)
            out[at] = out[at + 1] = 0;
    }
}

juce::uint32 KernelDriverDouble::stateWord (int byteOffset) const
{
    return juce::ByteOrder::littleEndianInt (state.data() + byteOffset);
}

bool KernelDriverDouble::getClassDevices()
{
    calls.add ("getClassDevices");
    setOpen = ! script.noDeviceSet;
    return setOpen;
}

void KernelDriverDouble::destroyClassDevices()
{
    calls.add ("destroyClassDevices");
    setOpen = false;
}

bool KernelDriverDouble::enumDevice (int index)
{
    calls.add ("enumDevice " + juce::String (index));
    return setOpen && index >= 0 && index < (int) script.devices.size();
}

bool KernelDriverDouble::deviceProperty (int index, Property property, void* buffer, int bufferBytes)
{
    const bool service = property == Property::service;
    calls.add (juce::String ("deviceProperty ") + juce::String (index) + (service ? " service " : " friendlyName ") + juce::String (bufferBytes));
    if (! setOpen || index < 0 || index >= (int) script.devices.size())
        return false;
    auto& device = script.devices[(size_t) index];
    if (service && device.serviceUnreadable)
    {
        // A failed read leaves the buffer as it found it, with no terminator of its own.
        std::memset (buffer, 'x', (size_t) bufferBytes);
        return false;
    }
    putProperty (service ? device.service : device.friendlyName, buffer, bufferBytes);
    return true;
}

bool KernelDriverDouble::equalIgnoringCase (const juce::String& a, const juce::String& b)
{
    calls.add ("compare " + a + " " + b);
    return a.equalsIgnoreCase (b);
}

platform::KernelDriverCalls::InterfaceResult KernelDriverDouble::interfacePath (int index, juce::String& path)
{
    calls.add ("interfacePath " + juce::String (index));
    if (! setOpen || index < 0 || index >= (int) script.devices.size())
        return InterfaceResult::failed;
    auto& device = script.devices[(size_t) index];
    if (device.interfaceResult == InterfaceResult::found)
        path = device.interfacePath;
    return device.interfaceResult;
}

bool KernelDriverDouble::createFile (const juce::String& path, juce::uint32& lastError)
{
    calls.add ("createFile " + path);
    if (script.openError != 0)
    {
        lastError = script.openError;
        return false;
    }
    handleOpen = true;
    return true;
}

void KernelDriverDouble::closeFile()
{
    calls.add ("closeFile");
    handleOpen = false;
}

bool KernelDriverDouble::deviceIoControl (juce::uint32 code, const void* in, int inSize, void* out, int outSize)
{
    const auto command = in != nullptr && inSize >= 4 ? wordOf (in, 0) : 0u;
    calls.add ("ioctl " + juce::String::toHexString ((juce::int64) code).toUpperCase() + " " + juce::String (command));
    if (! handleOpen)
        return false;
    if (script.failingExchanges > 0)
    {
        --script.failingExchanges;
        return false;
    }

    auto refuse = [this] (const juce::String& why)
    { violations.add (why); return false; };
    if (code == 0x22200B)   // the driver state: 4096 bytes each way
    {
        if (inSize != 4096 || outSize != 4096 || out == nullptr)
            return refuse ("state channel with " + juce::String (inSize) + "/" + juce::String (outSize) + " bytes");
        if (command == 7)
        {
            std::memset (out, 0, 4096);
            std::memcpy (out, state.data(), state.size());
            return true;
        }
        if (command == 8)
        {
            std::memcpy (state.data(), static_cast<const juce::uint8*> (in) + 4, state.size());
            return true;
        }
        return refuse ("state command " + juce::String (command));
    }
    if (code == 0x22200F)   // status and commands: 128 bytes each way
    {
        if (inSize != 128 || outSize != 128 || out == nullptr)
            return refuse ("control channel with " + juce::String (inSize) + "/" + juce::String (outSize) + " bytes");
        if (command == 4 && wordOf (in, 1) == 4)
        {
            for (int i = 0; i < 32; ++i)
            {
                auto* word = static_cast<juce::uint8*> (out) + i * 4;
                for (int b = 0; b < 4; ++b)
                    word[b] = (juce::uint8) (statusReply[(size_t) i] >> (8 * b));
            }
            return true;
        }
        if (command == 3 && wordOf (in, 1) == 8 && wordOf (in, 2) == 1)
        {
            ++commandsReceived;
            return true;
        }
        return refuse ("control command " + juce::String (command));
    }
    return refuse ("unknown control code " + juce::String::toHexString ((juce::int64) code));
}

juce::StringArray KernelDriverDouble::renderEndpointNames (int maxPerState)
{
    calls.add ("renderEndpointNames " + juce::String (maxPerState));
    return script.endpointNames;
}
