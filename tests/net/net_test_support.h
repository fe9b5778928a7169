#pragma once
// What the tests in a private network namespace share: a test CA that the client alone
// trusts, a local TLS server on port 443 for the names presets1.test and presets2.test,
// and documents to serve.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include "pages/preset_download.h"
#include "support/custom_page_test_support.h"
#include "tls_test_server.h"
#include <functional>
#include <string>

// True inside tests/net/private_network.sh's namespace (as root).
bool in_private_network();

class TestNetwork
{
public:
    const std::string host1 = "presets1.test", host2 = "presets2.test";

    IssuedCertificate goodCertificate (const std::string& host) { return ca.issue ({ host }); }
    static TlsTestServer::Site respondWith (const std::string& body);
    static DownloadLimits shortLimits();

    // The panel's settings file naming the two hosts.
    static juce::String hostSettings (const std::string& first, const std::string& second);

    // From now until untrust(), the client trusts the test CA and nothing else (OpenSSL's
    // default locations point at it), and a peer's reset cannot end the process, as at the
    // panel's start-up.
    void trustTestRoot();
    void untrust();

    TestCa ca;
    TlsTestServer server;

private:
    juce::File trustFolder;
};

class PrivateNetworkTest : public testing::Test,
                           public TestNetwork
{
protected:
    void SetUp() override;
    void TearDown() override;
};

bool waitFor (std::function<bool()> condition, int timeoutMs);
