#pragma once
#include <juce_events/juce_events.h>
#include "platform/kernel_control.h"

class driver_settings_view;

// Direct talk with the maker's USB audio driver (service "traudiosrv") through the private
// control interface "xmosctl" of its kernel-streaming device: a 3136-byte driver state read
// and written whole, and a 128-byte status. The panel never creates one, so
// kernel_device_instance stays null and every place that consults it takes its absent branch.
class kernel_device : private juce::Timer
{
public:
    static constexpr int stateSize = 3136;
    static constexpr int statusSize = 128;
    static constexpr juce::uint32 stateChannel = 0x22200B;     // function 0x802
    static constexpr juce::uint32 controlChannel = 0x22200F;   // function 0x803

    struct Status
    {
        int statusValid = 0;
        juce::uint32 words[24] {};        // reply words 0..11 and 16..23 (12..15 are not kept)
        juce::uint8 controlsEnabled = 0;  // word 12, byte 0
        juce::uint8 percentages[3] {};    // word 12, bytes 1, 2, 3
        int errorCount = 0;
        juce::uint32 countedWord21 = 0;

        int sampleRate() const  { return (int) words[3]; }
        int channels() const    { return (int) words[4]; }
        int bufferSize() const  { return (int) words[5]; }
    };

    kernel_device();
    ~kernel_device() override;

    bool open();
    bool findDevice();
    bool getInterfacePath();
    bool isClosed() const;
    void ensureOpen();
    // 0, or -1 when the interface cannot be opened; refreshes `view` (the main page's, if it
    // has one) from the fresh status.
    int initialise (driver_settings_view* view);

    // Each exchange: 0 done, -1 no open interface, -2 the driver refused.
    int readState();
    int writeState();
    int readStatus();
    int resetState();
    int setMonitorFlag (bool on);
    int sendCommand();

    void setStateWord (int byteOffset, juce::uint32 value);
    juce::uint32 stateWord (int byteOffset) const;

    // A status reply into `status` (the error-count rule included).
    static void applyStatusReply (Status& status, const juce::uint8* reply);

    juce::String friendlyName;
    juce::uint8 driverState[stateSize] {};
    Status status;

private:
    void timerCallback() override {}
    int exchange (juce::uint32 channel, const void* in, size_t inSize, void* out, size_t outSize);

    platform::KernelControl control;
    juce::String interfacePath;
};

// The render endpoints' names checked in order: 2 for the first that holds "TR-KT",
// 1 for "Tarvo Audio Out 1/2" or "KT", 0 when none does.
int check_audio_endpoints();
int classify_audio_endpoints (const juce::StringArray& names);
