// Plugging the simulated device in brings its sound endpoints into the sound server, as a
// real USB device does; unplugging takes them away.
#include <gtest/gtest.h>
#include "platform/sound_device_types.h"
#include "simaudio.h"
#include "support/device_test_support.h"

namespace
{
    bool listed (juce::AudioIODeviceType& type, bool input, const juce::String& name)
    {
        type.scanForDevices();
        return type.getDeviceNames (input).contains (name);
    }
}

TEST (SimulatedDeviceSound, EndpointsComeAndGoWithTheDevice)
{
    if (! simaudio::sound_server_reachable())
        GTEST_SKIP() << "no sound server";

    ScopedProgramFolder program;
    SimulatedDeviceLibrary::installInto (program, SimulatedDeviceLibrary::built());
    SimulatedDeviceLibrary device (program.folder());
    ASSERT_TRUE (device.isLoaded());
    device.reset();

    auto type = platform::create_direct_sound_type();
    // A model name of this test's own: tests running beside it plug in KT4s and ZR7s into
    // the same sound server.
    const juce::String mic ("Microphone (KTSOUND1 USB Audio)"), speakers ("Speakers (KTSOUND1 USB Audio)");

    device.connect ("KTSOUND1");
    ASSERT_TRUE (device.waitIdle());
    EXPECT_TRUE (run_until ([&] { return listed (*type, true, mic) && listed (*type, false, speakers); }, 3000));

    device.remove();
    ASSERT_TRUE (device.waitIdle());
    EXPECT_TRUE (run_until ([&] { return ! listed (*type, true, mic) && ! listed (*type, false, speakers); }, 3000));
}
