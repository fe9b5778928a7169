#include "net_test_support.h"
#include "platform/system.h"
#include <chrono>
#include <cstdlib>
#include <thread>

void PrivateNetworkTest::SetUp()
{
    if (std::getenv ("DESKPANEL_PRIVATE_NETWORK") == nullptr)
        GTEST_SKIP() << "needs a private network namespace (root; tests/net/private_network.sh)";

    // As the panel does at start-up: a peer's reset while we write must not end the process.
    platform::ignore_broken_pipe_signal();

    // The client trusts the test CA and nothing else: OpenSSL's default locations are
    // pointed at it (a file with the root, an empty folder).
    trustFolder = juce::File::createTempFile ("deskpanel-trust");
    trustFolder.createDirectory();
    trustFolder.getChildFile ("certs").createDirectory();
    const auto pem = ca.rootPem();
    trustFolder.getChildFile ("root.pem").replaceWithData (pem.data(), pem.size());
    setenv ("SSL_CERT_FILE", trustFolder.getChildFile ("root.pem").getFullPathName().toRawUTF8(), 1);
    setenv ("SSL_CERT_DIR", trustFolder.getChildFile ("certs").getFullPathName().toRawUTF8(), 1);
}

void PrivateNetworkTest::TearDown()
{
    server.stop();
    trustFolder.deleteRecursively();
}

TlsTestServer::Site PrivateNetworkTest::respondWith (const std::string& body)
{
    TlsTestServer::Site site;
    site.response = TlsTestServer::okResponse (body);
    return site;
}

DownloadLimits PrivateNetworkTest::shortLimits()
{
    DownloadLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.ioTimeoutMs = 1500;
    limits.perHostMs = 4000;
    return limits;
}

juce::String PrivateNetworkTest::hostSettings (const std::string& first, const std::string& second)
{
    return "[pset]\r\nlanguage=0\r\n[net]\r\npresetHost1=" + juce::String (first) + "\r\npresetHost2=" + juce::String (second) + "\r\n";
}

bool waitFor (std::function<bool()> condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    return true;
}
