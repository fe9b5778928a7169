#include "net_test_support.h"
#include "platform/system.h"
#include <chrono>
#include <cstdlib>
#include <thread>

bool in_private_network()
{
    return std::getenv ("DESKPANEL_PRIVATE_NETWORK") != nullptr;
}

void TestNetwork::trustTestRoot()
{
    platform::ignore_broken_pipe_signal();

    trustFolder = juce::File::createTempFile ("deskpanel-trust");
    trustFolder.createDirectory();
    trustFolder.getChildFile ("certs").createDirectory();
    const auto pem = ca.rootPem();
    trustFolder.getChildFile ("root.pem").replaceWithData (pem.data(), pem.size());
    setenv ("SSL_CERT_FILE", trustFolder.getChildFile ("root.pem").getFullPathName().toRawUTF8(), 1);
    setenv ("SSL_CERT_DIR", trustFolder.getChildFile ("certs").getFullPathName().toRawUTF8(), 1);
}

void TestNetwork::untrust()
{
    server.stop();
    unsetenv ("SSL_CERT_FILE");
    unsetenv ("SSL_CERT_DIR");
    if (trustFolder != juce::File())
        trustFolder.deleteRecursively();
}

void PrivateNetworkTest::SetUp()
{
    if (! in_private_network())
        GTEST_SKIP() << "needs a private network namespace (root; tests/net/private_network.sh)";
    trustTestRoot();
}

void PrivateNetworkTest::TearDown()
{
    untrust();
}

TlsTestServer::Site TestNetwork::respondWith (const std::string& body)
{
    TlsTestServer::Site site;
    site.response = TlsTestServer::okResponse (body);
    return site;
}

DownloadLimits TestNetwork::shortLimits()
{
    DownloadLimits limits;
    limits.connectTimeoutMs = 2000;
    limits.ioTimeoutMs = 1500;
    limits.perHostMs = 4000;
    return limits;
}

juce::String TestNetwork::hostSettings (const std::string& first, const std::string& second)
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
