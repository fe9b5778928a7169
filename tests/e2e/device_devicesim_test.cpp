// The real deskpanel on the simulated device, driven from outside with devicesim.
#include <gtest/gtest.h>
#include "support/panel_process.h"

#if ! JUCE_WINDOWS   // devicesim talks to the panel over a local socket (not on the Windows build)
TEST (DeviceEndToEnd, PanelFollowsTheSimulatedDeviceDrivenFromOutside)
{
    ProgramCopy program ({ "deskpanel", "libtarvolink.so" });
    auto socket = program.root.getChildFile ("sim.sock").getFullPathName();
    auto sendLog = program.root.getChildFile ("sends.log");

    juce::StringPairArray env;
    env.set ("DESKPANEL_SIM_SOCKET", socket);
    env.set ("DESKPANEL_SIM_SEND_LOG", sendLog.getFullPathName());
    env.set ("HOME", program.home().getFullPathName());
    env.set ("DESKPANEL_SIM_AUTOCONNECT", "1");

    PanelProcess panel;
    ASSERT_TRUE (panel.start ({}, env, program.executable()));

    // It connects by itself a moment after start: 7, 2, 3, then the paired unit and the battery.
    ASSERT_TRUE (panel.waitFor ("handleMessage[4]", 1)) << panel.output;
    EXPECT_TRUE (panel.output.startsWith ("handleMessage[7]\nhandleMessage[2]\nhandleMessage[3]\n")) << panel.output;

    juce::String reply;
    ASSERT_EQ (run_devicesim (socket, "status", &reply), 0) << reply;
    EXPECT_TRUE (reply.contains ("connected 1\n") && reply.contains ("model ZR7\n")) << reply;

    EXPECT_EQ (run_devicesim (socket, "battery 160", &reply), 0) << reply;
    EXPECT_TRUE (panel.waitFor ("handleMessage[4]", 2)) << panel.output;

    EXPECT_EQ (run_devicesim (socket, "remove", &reply), 0) << reply;
    EXPECT_TRUE (panel.waitFor ("handleMessage[1]", 1)) << panel.output;
    EXPECT_EQ (run_devicesim (socket, "connect KT4", &reply), 0) << reply;
    EXPECT_TRUE (panel.waitFor ("handleMessage[3]", 2)) << panel.output;
    EXPECT_EQ (run_devicesim (socket, "event 240", &reply), 0) << reply;
    EXPECT_TRUE (panel.waitFor ("handleMessage[-16]", 1)) << panel.output;
    EXPECT_EQ (run_devicesim (socket, "bogus", &reply), 1) << reply;

    // Nothing was edited, so nothing was sent yet.
    EXPECT_EQ (run_devicesim (socket, "sent", &reply), 0);
    EXPECT_TRUE (reply.contains ("sends 0")) << reply;

    // Quitting leaves the device in software mode, then back in hardware mode.
    EXPECT_EQ (panel.interrupt(), 0) << panel.output;
    juce::StringArray sent;
    sent.addLines (sendLog.loadFileAsString().trim());
    ASSERT_EQ (sent.size(), 2) << sendLog.loadFileAsString();
    EXPECT_EQ (sent[0].substring (22, 24), "00");   // byte 11
    EXPECT_EQ (sent[1].substring (22, 24), "01");
    EXPECT_EQ (sent[0].substring (0, 22), sent[1].substring (0, 22));
    EXPECT_TRUE (panel.output.endsWith ("00")) << panel.output;   // both sends reported 0

    // The library closed its control socket with the process.
    EXPECT_EQ (run_devicesim (socket, "status", &reply), 2);
}
#endif
