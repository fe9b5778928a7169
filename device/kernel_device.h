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
    static constexpr int stateExchangeSize = 4096;             // both buffers of the state channel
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

    // On the system's own driver calls. The panel never makes one; tests hand it a double of
    // the driver calls instead.
    explicit kernel_device (std::unique_ptr<platform::KernelDriverCalls> calls = platform::system_kernel_driver_calls());
    ~kernel_device() override;

    bool open();
    bool findDevice();
    bool getInterfacePath();
    bool isClosed() const;
    void ensureOpen();
    // 0, or -1 when the interface cannot be opened; refreshes `view` (the main page's, if it
    // has one) from the fresh status.
    int initialise (driver_settings_view* view);

    // State words the main page's buttons set (byte offsets).
    static constexpr int hardwareWords[] = { 2288, 2404 };
    static constexpr int monitorWords[] = { 0, 116 };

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

    // The interface's path from the found interface's: its last component (after the last
    // backslash) replaced by "xmosctl".
    static juce::String controlPath (const juce::String& interfacePath);

    // The calls this device talks through (also those check_audio_endpoints asks).
    platform::KernelDriverCalls& driverCalls() noexcept { return control.driverCalls(); }

    juce::String friendlyName;
    juce::uint8 driverState[stateSize] {};
    Status status;

private:
    void timerCallback() override {}
    int exchange (juce::uint32 channel, const void* in, int inSize, void* out, int outSize);

    platform::KernelControl control;
    juce::String interfacePath;
};

// The render endpoints' names checked in order: 2 for the first that holds "TR-KT",
// 1 for "Tarvo Audio Out 1/2" or "KT", 0 when none does. Asks the system's endpoints, or
// those of the calls given.
int check_audio_endpoints();
int check_audio_endpoints (platform::KernelDriverCalls& calls);
int classify_audio_endpoints (const juce::StringArray& names);
