// The simulated device keeps every preset and SetEnv call, and "sent" shows them.
#include <gtest/gtest.h>
#include "support/device_test_support.h"

TEST (SimulatedDevice, SentShowsPresetAndEnvCallsInOrder)
{
    auto folder = juce::File::createTempFile ("tarvolink-calls");
    folder.createDirectory();
    SimulatedDeviceLibrary::freshCopy (folder);
    {
        SimulatedDeviceLibrary sim (folder);
        ASSERT_TRUE (sim.isLoaded());
        auto presetCall = [&] (const char* name)
        { return reinterpret_cast<int (*) (const unsigned char*)> (sim.find (name)); };
        auto setEnv = reinterpret_cast<int (*) (int, int)> (sim.find ("SetEnv"));

        unsigned char preset[98];
        for (int i = 0; i < 98; ++i)
            preset[i] = (unsigned char) (0xff - i);
        EXPECT_EQ (presetCall ("SendUIParaF10MIC") (preset), 0);
        EXPECT_EQ (presetCall ("SendUIParaF10Setting") (preset), 0);
        EXPECT_EQ (setEnv (0, 0), 0);
        EXPECT_EQ (setEnv (3, -1), 0);

        juce::String reply;
        ASSERT_EQ (sim.command ("sent 3", &reply), 0) << reply;
        juce::StringArray lines;
        lines.addLines (reply);
        juce::String full98, first26;
        for (int i = 0; i < 98; ++i)
            full98 += juce::String::toHexString (0xff - i).paddedLeft ('0', 2);
        first26 = full98.substring (0, 52);
        const juce::String expected[] = { "ok", "sends 0", "calls 4", "SendUIParaF10Setting " + full98,
                                          "SetEnv 0 0", "SetEnv 3 -1" };
        ASSERT_EQ (lines, juce::StringArray (expected, 6));

        ASSERT_EQ (sim.command ("sent 4", &reply), 0);
        EXPECT_TRUE (reply.contains ("\nSendUIParaF10MIC " + first26 + "\n")) << reply;
        ASSERT_EQ (sim.command ("sent", &reply), 0);
        EXPECT_TRUE (reply.endsWith ("calls 4\nSetEnv 3 -1")) << reply;

        sim.reset();
        ASSERT_EQ (sim.command ("sent", &reply), 0);
        EXPECT_TRUE (reply.endsWith ("calls 0")) << reply;
    }
    folder.deleteRecursively();
}
