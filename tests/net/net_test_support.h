#pragma once
// The fixture of the tests that run in a private network namespace: a test CA that the
// client alone trusts, a local TLS server on port 443, and documents to serve.
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>
#include "pages/preset_download.h"
#include "support/custom_page_test_support.h"
#include "tls_test_server.h"
#include <functional>
#include <string>

class PrivateNetworkTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string host1 = "presets1.test", host2 = "presets2.test";

    IssuedCertificate goodCertificate (const std::string& host) { return ca.issue ({ host }); }
    static TlsTestServer::Site respondWith (const std::string& body);
    static DownloadLimits shortLimits();

    // The panel's settings file names the two test hosts.
    static juce::String hostSettings (const std::string& first, const std::string& second);

    TestCa ca;
    TlsTestServer server;

private:
    juce::File trustFolder;
    std::string savedCertFile, savedCertDir;
};

bool waitFor (std::function<bool()> condition, int timeoutMs);
