// The system asking the running panel to end (a session logout sends SIGHUP and SIGTERM,
// `kill` SIGTERM): the panel quits the way "Exit Panel" quits.
#include <gtest/gtest.h>
#include "support/panel_process.h"

#if ! JUCE_WINDOWS   // Windows asks through window messages, which JUCE handles itself
#include "simaudio.h"
#include <csignal>

namespace
{
    // What the simulated device of process `pid` made in the sound server: its endpoints'
    // names carry that process's id.
    juce::StringArray endpointsOf (int pid)
    {
        juce::StringArray found;
        for (auto* kind : { "sinks", "sources" })
        {
            juce::ChildProcess pactl;
            if (! pactl.start (juce::StringArray { "pactl", "list", "short", kind }))
                continue;
            juce::StringArray lines;
            lines.addLines (pactl.readAllProcessOutput());
            pactl.waitForProcessToFinish (5000);
            for (auto& line : lines)
                if (line.contains ("deskpanel_sim." + juce::String (pid) + "."))
                    found.add (line);
        }
        return found;
    }

    juce::String savedProperties (const juce::File& home)
    {
        for (auto& file : home.findChildFiles (juce::File::findFiles, true, "tarvoPanel.settings"))
            return file.loadFileAsString();
        return {};
    }
}

TEST (QuitRequests, TermAndHangUpQuitAsExitPanelDoes)
{
    const bool soundServer = simaudio::sound_server_reachable();
    struct Case
    {
        const char* name;
        int signalNumber;
    };
    for (auto c : { Case { "SIGTERM", SIGTERM }, Case { "SIGHUP", SIGHUP } })
    {
        SCOPED_TRACE (c.name);
        ProgramCopy program ({ "deskpanel", "libtarvolink.so" });
        auto sendLog = program.root.getChildFile ("sends.log");
        juce::StringPairArray env;
        env.set ("DESKPANEL_SIM_SOCKET", program.root.getChildFile ("sim.sock").getFullPathName());
        env.set ("DESKPANEL_SIM_SEND_LOG", sendLog.getFullPathName());
        env.set ("HOME", program.home().getFullPathName());
        env.set ("DESKPANEL_SIM_AUTOCONNECT", "1");

        PanelProcess panel;
        ASSERT_TRUE (panel.start ({}, env, program.executable()));
        ASSERT_TRUE (panel.waitFor ("handleMessage[4]", 1)) << panel.output;   // connected, block read
        const auto pid = panel.processId();
        if (soundServer)
            EXPECT_FALSE (endpointsOf (pid).isEmpty()) << "the device's microphone and speakers";

        EXPECT_EQ (panel.endWithSignal (c.signalNumber), 0) << panel.output;

        // The device was left in software mode, then in hardware mode, as at "Exit Panel".
        juce::StringArray sent;
        sent.addLines (sendLog.loadFileAsString().trim());
        ASSERT_EQ (sent.size(), 2) << sendLog.loadFileAsString();
        EXPECT_EQ (sent[0].substring (22, 24), "00");   // byte 11
        EXPECT_EQ (sent[1].substring (22, 24), "01");

        // The device's endpoints left the user's sound server with the program...
        if (soundServer)
            EXPECT_TRUE (endpointsOf (pid).isEmpty()) << endpointsOf (pid).joinIntoString ("\n");
        // ...and the application properties were saved.
        EXPECT_TRUE (savedProperties (program.home()).contains ("mainWindowPos")) << savedProperties (program.home());
    }
}
#endif
