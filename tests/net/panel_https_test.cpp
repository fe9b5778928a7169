// The whole program in the private network: it ignores SIGPIPE from its start (a preset
// server that resets the connection while the panel writes must not end it), and it quits
// promptly while a download hangs on a silent server.
#include "net_test_support.h"
#include "support/panel_process.h"
#include <csignal>

namespace
{
    // The signals a process ignores, from its /proc status.
    unsigned long long ignored_signals (int pid)
    {
        juce::StringArray lines;
        lines.addLines (juce::File ("/proc/" + juce::String (pid) + "/status").loadFileAsString());
        for (auto& line : lines)
            if (line.startsWith ("SigIgn:"))
                return (unsigned long long) line.fromFirstOccurrenceOf (":", false, false).trim().getHexValue64();
        return 0;
    }
}

TEST_F (PrivateNetworkTest, ThePanelIgnoresSigpipeAndQuitsPromptlyDuringAStalledDownload)
{
    auto site = respondWith ({});
    site.behaviour = TlsTestServer::Behaviour::stallAfterRequest;
    server.addSite (host1, goodCertificate (host1), site);
    server.addSite (host2, goodCertificate (host2), site);
    ASSERT_TRUE (server.start());

    ProgramCopy program ({ "deskpanel", "libtarvolink.so", "icon.png", "current_version.txt", "ui" });
    program.root.getChildFile ("setting/set.ini").replaceWithText (hostSettings (host1, host2) + "[sset]\r\nmode=4\r\n");
    juce::StringPairArray env;
    env.set ("HOME", program.home().getFullPathName());
    env.set ("LANG", "en_US.UTF-8");
    env.set ("DESKPANEL_SIM_MODEL", "KT4X");
    // An X server of its own: unit tests on the surrounding one open windows of that title too.
    PrivateXServer display;
    ASSERT_TRUE (display.isRunning());
    PanelProcess panel;
    ASSERT_TRUE (panel.start ({}, env, program.executable()));
    ASSERT_TRUE (wait_for_visible_window ("tarvoPanel", true, 30000)) << panel.output;
    const auto windows = visible_windows_named ("tarvoPanel");
    ASSERT_EQ (windows.size(), 1);

    EXPECT_NE (ignored_signals (panel.processId()) & (1ull << (SIGPIPE - 1)), 0u) << "SIGPIPE is not ignored";

    // Connected (a KT4X enables the refresh button), then the refresh button of the custom page
    // at (186 + 99, 328 + 76) of the page area, under the 34-pixel title bar.
    ASSERT_TRUE (panel.waitFor ("handleMessage[3]", 1, 30000)) << panel.output;
    click_in_window (windows[0], 186 + 99 + 51, 34 + 328 + 76 + 15);
    ASSERT_TRUE (waitFor ([this]
                          { return server.requestsFor (host1).size() == 1; },
                          30000))
        << "the download did not start";

    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_EQ (panel.interrupt (30000), 0) << panel.output;
    const auto took = juce::Time::getMillisecondCounter() - start;
    std::printf ("quit during a stalled download took %u ms\n", took);
    EXPECT_LT (took, 2000u) << "the panel waits for the stalled download";
    EXPECT_EQ (server.handshakesFor (host2), 0);
}
