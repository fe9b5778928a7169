// The custom preset page on the real main page and simulated device, downloading for real
// from the local TLS server (private network namespace, tests/net/private_network.sh).
// A model of class 1 connects as a KT4X: its sound endpoints in the shared sound server must not
// be taken for the KT4's, which other tests watch come and go.
#include "net_test_support.h"
#include "core/process_globals.h"

class PresetPageOverHttps : public CustomPageTest,
                            public TestNetwork
{
protected:
    void SetUp() override
    {
        if (! in_private_network())
            GTEST_SKIP() << "needs a private network namespace (root; tests/net/private_network.sh)";
        trustTestRoot();
        CustomPageTest::SetUp();
    }

    void TearDown() override
    {
        CustomPageTest::TearDown();
        untrust();
    }

    juce::String startSettings() override { return hostSettings (host1, host2); }

    void startWithKT4X()
    {
        ASSERT_TRUE (server.start());
        buildPage();
        connect ("KT4X");
        showCustomPage();
    }
};

TEST_F (PresetPageOverHttps, AWirelessModelConnectedDuringADownloadKeepsThePresetControlsOff)
{
    auto site = respondWith (preset_list_document (5, "Hall"));
    site.behaviour = TlsTestServer::Behaviour::respondWhenReleased;
    server.addSite (host1, goodCertificate (host1), site);
    startWithKT4X();

    click (*customPage().refreshButton);
    ASSERT_TRUE (run_until ([this]
                            { return server.requestsFor (host1).size() == 1; },
                            20000));
    connect ("ZR7");
    server.release();
    ASSERT_TRUE (waitForDownloadEnd (customPage()));

    auto& p = customPage();
    EXPECT_EQ (p.effectCombo->getNumItems(), 5) << "the download was used";
    EXPECT_FALSE (p.effectCombo->isEnabled());
    EXPECT_FALSE (p.refreshButton->isEnabled());
    EXPECT_FALSE (p.saveSelfButton->isEnabled());
    connect ("KT4X");
    EXPECT_TRUE (p.effectCombo->isEnabled());
    EXPECT_TRUE (p.refreshButton->isEnabled());
}

TEST_F (PresetPageOverHttps, BothHostsFailingShowOneWarning)
{
    server.addSite (host1, ca.issue ({ "elsewhere.test" }), respondWith (preset_list_document (1)));
    server.addSite (host2, ca.issue ({ host2 }, -30, -1), respondWith (preset_list_document (1)));
    startWithKT4X();

    AlertWatcher watcher ("OK");
    click (*customPage().refreshButton);
    ASSERT_TRUE (waitForDownloadEnd (customPage()));
    ASSERT_EQ (watcher.seen.size(), 1);
    EXPECT_EQ (watcher.seen[0].message, juce::String::fromUTF8 ("获取网络音效列表失败!"));
    EXPECT_EQ (server.handshakesFor (host1), 1);
    EXPECT_EQ (server.handshakesFor (host2), 1);
    EXPECT_TRUE (customPage().refreshButton->isEnabled());
    EXPECT_EQ (customPage().effectCombo->getNumItems(), 0);
}

TEST_F (PresetPageOverHttps, RapidRefreshesNeverLeaveTheButtonDisabled)
{
    server.addSite (host1, goodCertificate (host1), respondWith (preset_list_document (3)));
    startWithKT4X();
    auto& p = customPage();

    AlertWatcher watcher ("OK");
    int clicks = 0;
    for (int i = 0; i < 200; ++i)
    {
        // Click again the moment the button can be clicked; now and then the main page
        // enables it during a download, and the click only tells that one is running.
        if (i % 10 == 5 && p.isDownloading)
            p.setControlsEnabled (true);
        if (! p.refreshButton->isEnabled())
        {
            ASSERT_TRUE (run_until ([&p]
                                    { return p.refreshButton->isEnabled(); },
                                    20000))
                << "stuck after " << clicks << " clicks";
        }
        click (*p.refreshButton);
        ++clicks;
    }
    ASSERT_TRUE (waitForDownloadEnd (p));
    EXPECT_TRUE (p.refreshButton->isEnabled());
    EXPECT_FALSE (p.isDownloading);
    EXPECT_EQ (p.effectCombo->getNumItems(), 3);
    EXPECT_GT (server.requestsFor (host1).size(), 10u);
}

TEST_F (PresetPageOverHttps, QuittingDuringAStalledDownloadEndsWithinASecond)
{
    auto site = respondWith ({});
    site.behaviour = TlsTestServer::Behaviour::stallAfterRequest;
    server.addSite (host1, goodCertificate (host1), site);
    server.addSite (host2, goodCertificate (host2), site);
    startWithKT4X();

    click (*customPage().refreshButton);
    ASSERT_TRUE (run_until ([this]
                            { return server.requestsFor (host1).size() == 1; },
                            20000));
    const auto start = juce::Time::getMillisecondCounter();
    destroyPage();
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1000u);
    EXPECT_EQ (server.handshakesFor (host2), 0);
}
