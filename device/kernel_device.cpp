#include "device/kernel_device.h"
#include "device/driver_settings_view.h"
#include "platform/system.h"

namespace
{
    juce::uint32 wordAt (const juce::uint8* bytes, int index)
    {
        return juce::ByteOrder::littleEndianInt (bytes + index * 4);
    }

    void putWord (juce::uint8* bytes, int byteOffset, juce::uint32 value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[byteOffset + i] = (juce::uint8) (value >> (8 * i));
    }

    // Words set to 1 by a state reset; everything else is 0.
    constexpr int resetOnes[] = { 48, 88, 164, 204, 1424, 1540, 2240, 2248, 2256, 2288, 2356, 2364, 2372, 2404 };
}

kernel_device::kernel_device (std::unique_ptr<platform::KernelDriverCalls> calls) : control (std::move (calls)) {}
kernel_device::~kernel_device() { stopTimer(); }

bool kernel_device::findDevice()
{
    return control.findDevice ("traudiosrv", friendlyName);
}

bool kernel_device::getInterfacePath()
{
    return control.findInterfacePath (interfacePath);
}

bool kernel_device::open()
{
    if (! findDevice() || ! getInterfacePath())
    {
        platform::debug_output ("Open kernel device fail.");
        return false;
    }

    juce::uint32 error = 0;
    if (! control.open (controlPath (interfacePath), error))
    {
        platform::debug_output (juce::String::formatted ("can't open device, last err: %08X", error));
        return false;
    }
    platform::debug_output ("open device success.");
    return true;
}

juce::String kernel_device::controlPath (const juce::String& path)
{
    const auto lastSeparator = path.lastIndexOfChar ('\\');
    return path.substring (0, lastSeparator + 1) + "xmosctl";
}

bool kernel_device::isClosed() const
{
    return ! control.isOpen();
}

void kernel_device::ensureOpen()
{
    if (isClosed())
    {
        status = {};
        open();
    }
    if (! isClosed())
    {
        readState();
        readStatus();
    }
}

int kernel_device::initialise (driver_settings_view* view)
{
    ensureOpen();
    if (isClosed())
        return -1;

    resetState();
    readState();
    readStatus();
    if (view != nullptr)
        view->refreshFromDevice();
    startTimer (500);
    return 0;
}

int kernel_device::exchange (juce::uint32 channel, const void* in, int inSize, void* out, int outSize)
{
    if (isClosed())
    {
        platform::debug_output (channel == stateChannel ? "xmos device handle is NULL" : "tarvo device handle is NULL");
        return -1;
    }
    return control.exchange (channel, in, inSize, out, outSize) ? 0 : -2;
}

int kernel_device::readState()
{
    juce::HeapBlock<juce::uint8> in (stateExchangeSize, true), out (stateExchangeSize, true);
    putWord (in, 0, 7);
    auto r = exchange (stateChannel, in, stateExchangeSize, out, stateExchangeSize);
    if (r == 0)
        std::memcpy (driverState, out, stateSize);
    return r;
}

int kernel_device::writeState()
{
    juce::HeapBlock<juce::uint8> in (stateExchangeSize, true), out (stateExchangeSize, true);
    putWord (in, 0, 8);
    std::memcpy (in + 4, driverState, stateSize);
    return exchange (stateChannel, in, stateExchangeSize, out, stateExchangeSize);
}

int kernel_device::readStatus()
{
    juce::uint8 in[statusSize] = {}, out[statusSize] = {};
    putWord (in, 0, 4);
    putWord (in, 4, 4);
    auto r = exchange (controlChannel, in, statusSize, out, statusSize);
    if (r == 0)
        applyStatusReply (status, out);
    return r;
}

int kernel_device::sendCommand()
{
    juce::uint8 in[statusSize] = {}, out[statusSize] = {};
    putWord (in, 0, 3);
    putWord (in, 4, 8);
    putWord (in, 8, 1);
    return exchange (controlChannel, in, statusSize, out, statusSize);
}

int kernel_device::resetState()
{
    std::memset (driverState, 0, sizeof (driverState));
    for (auto offset : resetOnes)
        setStateWord (offset, 1);
    return writeState();
}

int kernel_device::setMonitorFlag (bool on)
{
    for (auto offset : monitorWords)
        setStateWord (offset, on ? 1 : 0);
    return writeState();
}

void kernel_device::setStateWord (int byteOffset, juce::uint32 value)
{
    if (byteOffset >= 0 && byteOffset + 4 <= stateSize)
        putWord (driverState, byteOffset, value);
}

juce::uint32 kernel_device::stateWord (int byteOffset) const
{
    return byteOffset >= 0 && byteOffset + 4 <= stateSize ? juce::ByteOrder::littleEndianInt (driverState + byteOffset) : 0;
}

void kernel_device::applyStatusReply (Status& s, const juce::uint8* reply)
{
    s.statusValid = 1;
    for (int i = 0; i < 24; ++i)
        if (i < 12 || i >= 16)
            s.words[i] = wordAt (reply, i);

    auto word12 = wordAt (reply, 12);
    s.controlsEnabled = (juce::uint8) word12;
    for (int i = 0; i < 3; ++i)
        s.percentages[i] = (juce::uint8) (word12 >> (8 * (i + 1)));

    if (s.words[8] >= 114 && s.words[21] != s.countedWord21 && s.errorCount < 100)
    {
        ++s.errorCount;
        s.countedWord21 = s.words[21];
    }
}

//==============================================================================
int classify_audio_endpoints (const juce::StringArray& names)
{
    for (auto& name : names)
    {
        if (name.contains ("TR-KT"))
            return 2;
        if (name.contains ("Tarvo Audio Out 1/2") || name.contains ("KT"))
            return 1;
    }
    return 0;
}

int check_audio_endpoints()
{
    return check_audio_endpoints (*platform::system_kernel_driver_calls());
}

int check_audio_endpoints (platform::KernelDriverCalls& calls)
{
    return classify_audio_endpoints (calls.renderEndpointNames (50));
}
