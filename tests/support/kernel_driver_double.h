#pragma once
// A stand-in for the USB audio driver behind the kernel control interface's Windows calls:
// audio devices to search, an interface to open, the driver state and status behind the two
// control codes. It records every call, refuses exchanges whose buffers differ from what each
// control code takes, and fails on request.
#include "platform/kernel_control.h"
#include <array>
#include <vector>

class KernelDriverDouble : public platform::KernelDriverCalls
{
public:
    struct Device
    {
        juce::String service, friendlyName;
        juce::String interfacePath = "\\\\?\\usb#vid_3553&pid_0007#5&1a2b3c&0&2#{6994ad04-93ef-11d0-a3cc-00a0c9223196}\\global";
        bool serviceUnreadable = false;
        InterfaceResult interfaceResult = InterfaceResult::found;
    };

    // What the double holds and does; tests change it freely between calls.
    struct Script
    {
        bool noDeviceSet = false;
        std::vector<Device> devices;
        juce::uint32 openError = 0;        // non-zero: CreateFileW fails with this code
        int failingExchanges = 0;          // the next n exchanges fail
        juce::StringArray endpointNames;   // render endpoints, in order
    } script;

    // The driver's state (3136 bytes, as command 7 hands it out and command 8 takes it)
    // and the next status reply (32 words).
    std::array<juce::uint8, 3136> state {};
    std::array<juce::uint32, 32> statusReply {};
    int commandsReceived = 0;   // command 3 (words 8, 1)

    // Every call, one line each ("enumDevice 1", "createFile <path>", "ioctl 22200F 4" ...).
    juce::StringArray calls;
    // Exchanges refused for their buffer sizes or an unknown command.
    juce::StringArray violations;

    // The open handle becomes invalid (the device went away underneath it).
    void invalidateHandle() { handleOpen = false; }

    // The driver state's 32-bit word at a byte offset.
    juce::uint32 stateWord (int byteOffset) const;

    // From the panel's side.
    bool getClassDevices() override;
    void destroyClassDevices() override;
    bool enumDevice (int index) override;
    bool deviceProperty (int index, Property property, void* buffer, int bufferBytes) override;
    bool equalIgnoringCase (const juce::String& a, const juce::String& b) override;
    InterfaceResult interfacePath (int index, juce::String& path) override;
    bool createFile (const juce::String& path, juce::uint32& lastError) override;
    bool isFileOpen() const override { return handleOpen; }
    void closeFile() override;
    bool deviceIoControl (juce::uint32 code, const void* in, int inSize, void* out, int outSize) override;
    juce::StringArray renderEndpointNames (int maxPerState) override;

private:
    bool setOpen = false;
    bool handleOpen = false;
};
