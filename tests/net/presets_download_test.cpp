// The preset list download against a local TLS server on port 443, in a private network
// namespace where presets1.test and presets2.test are 127.0.0.1 (tests/net/private_network.sh).
// Certificates come from a test CA made for each run; the client trusts only that CA.
#include <gtest/gtest.h>
#include "net_test_support.h"
#include "pages/effect_list_file.h"
#include "pages/preset_download.h"
#include "pages/preset_http.h"
#include "platform/linux/tls_loader.h"
#include "platform/tcp_connection.h"
#include <openssl/ssl.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <future>
#include <thread>

namespace
{
    using Behaviour = TlsTestServer::Behaviour;
    const std::string path = "/TarvoUploadFile/H4Max/list_kt4.xml";

    int elapsedMs (std::chrono::steady_clock::time_point since)
    {
        return (int) std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - since).count();
    }
}

class PresetDownload : public PrivateNetworkTest
{
protected:
    DownloadLimits limits = shortLimits();
    DownloadCancel cancel;

    FetchResult fetch (const std::string& host, std::string& response)
    {
        return https_fetch_response (path, host, limits, cancel, response);
    }
    std::unique_ptr<juce::XmlElement> fetchBoth()
    {
        return fetch_online_xml (path, { host1, host2 }, limits, cancel);
    }
};

TEST_F (PresetDownload, GoodHostSendsTheRequestAndGetsTheDocument)
{
    server.addSite (host1, goodCertificate (host1), respondWith (preset_list_document (3)));
    ASSERT_TRUE (server.start());

    auto root = https_get (path, host1, limits, cancel);
    ASSERT_NE (root, nullptr);
    EffectList list (2048);
    EXPECT_EQ (read_online_effect_list (*root, list, "_ONLINE"), 3);

    // On the wire: the server name was sent, and the request is exactly ours (no compression offered).
    EXPECT_EQ (server.handshakesFor (host1), 1);
    const auto requests = server.requestsFor (host1);
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0], preset_list_request (path, host1).toStdString());
    EXPECT_NE (requests[0].find ("Accept-Encoding: identity\r\n"), std::string::npos);
}

TEST_F (PresetDownload, ChunkedBodyWithBoundariesInsideCharacters)
{
    // Chinese names: every chunk and every TLS record of the response ends inside a character.
    const auto body = preset_list_document (40, juce::String::fromUTF8 ("混响大厅"));
    TlsTestServer::Site site;
    site.response = TlsTestServer::okResponse (body, true, { 1, 2, 5, 7, 4095, 3 });
    site.pieces = { 1, 7, 2, 30, 4096, 5, 11 };
    server.addSite (host1, goodCertificate (host1), site);
    ASSERT_TRUE (server.start());

    auto root = https_get (path, host1, limits, cancel);
    ASSERT_NE (root, nullptr);
    EffectList list (2048);
    ASSERT_EQ (read_online_effect_list (*root, list, "_ONLINE"), 40);
    EXPECT_EQ (list.name (39), juce::String::fromUTF8 ("混响大厅 39_ONLINE"));
}

TEST_F (PresetDownload, CertificateFaultsOnTheFirstHostMoveToTheSecond)
{
    struct Case
    {
        const char* fault;
        std::function<IssuedCertificate()> certificate;
    };
    const Case cases[] = {
        { "issued for another name", [&]
          { return ca.issue ({ "elsewhere.test" }); } },
        { "from an untrusted root", [&]
          { return TestCa ("someone else").issue ({ host1 }); } },
        { "expired", [&]
          { return ca.issue ({ host1 }, -30, -1); } },
        { "not yet valid", [&]
          { return ca.issue ({ host1 }, 2, 30); } },
        { "wildcard for a parent", [&]
          { return ca.issue ({ "*.presets1.test" }); } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.fault);
        TlsTestServer local;
        local.addSite (host1, c.certificate(), respondWith (preset_list_document (1, "first")));
        local.addSite (host2, goodCertificate (host2), respondWith (preset_list_document (2, "second")));
        ASSERT_TRUE (local.start());

        std::string response;
        EXPECT_EQ (fetch (host1, response), FetchResult::notVerified);
        EXPECT_TRUE (response.empty());
        EXPECT_TRUE (local.requestsFor (host1).empty()) << "nothing is sent to an unverified server";

        auto root = fetchBoth();
        ASSERT_NE (root, nullptr);
        EXPECT_EQ (root->getNumChildElements(), 2);
        EXPECT_EQ (local.requestsFor (host2).size(), 1u);
        local.stop();
    }
}

TEST_F (PresetDownload, BothHostsFailingGivesNothing)
{
    server.addSite (host1, ca.issue ({ "elsewhere.test" }), respondWith (preset_list_document (1)));
    server.addSite (host2, ca.issue ({ host2 }, -30, -1), respondWith (preset_list_document (1)));
    ASSERT_TRUE (server.start());
    EXPECT_EQ (fetchBoth(), nullptr);
    EXPECT_EQ (server.handshakesFor (host1), 1);
    EXPECT_EQ (server.handshakesFor (host2), 1);

    // Nothing listening at all, or a name that resolves nowhere: also nothing, and quickly.
    server.stop();
    const auto start = std::chrono::steady_clock::now();
    std::string response;
    EXPECT_EQ (fetch (host1, response), FetchResult::connectFailed);
    EXPECT_EQ (fetch ("unknown-host.test", response), FetchResult::connectFailed);
    EXPECT_LT (elapsedMs (start), 2000);
}

TEST_F (PresetDownload, ResponsesThatAreNoListDocument)
{
    struct Case
    {
        const char* what;
        std::string response;
        Behaviour behaviour;
        FetchResult result;
        bool secondTried;
    };
    const Case cases[] = {
        { "an error page", "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n<html><body>Not found<br></body>",
          Behaviour::respond, FetchResult::ok, true },
        { "no blank line", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n<r/>", Behaviour::respond, FetchResult::ok, true },
        { "a compressed body", "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n\r\n\x1f\x8b\x08\x00", Behaviour::respond, FetchResult::ok, true },
        { "reset before the reply", "", Behaviour::resetBeforeReply, FetchResult::readFailed, true },
        { "no TLS close at the end", TlsTestServer::okResponse (preset_list_document (1)), Behaviour::respondWithoutClose,
          FetchResult::readFailed, true },
        { "another root element", TlsTestServer::okResponse ("<other><category/></other>"), Behaviour::respond,
          FetchResult::ok, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TlsTestServer local;
        TlsTestServer::Site site;
        site.response = c.response;
        site.behaviour = c.behaviour;
        local.addSite (host1, goodCertificate (host1), site);
        local.addSite (host2, goodCertificate (host2), respondWith (preset_list_document (2)));
        ASSERT_TRUE (local.start());

        std::string response;
        EXPECT_EQ (fetch (host1, response), c.result);
        auto root = fetchBoth();
        ASSERT_NE (root, nullptr);
        EXPECT_EQ (root->getTagName(), c.secondTried ? "effect_h4max_list" : "other");
        EXPECT_EQ (local.requestsFor (host2).size(), c.secondTried ? 1u : 0u);
        local.stop();
    }
}

TEST_F (PresetDownload, StalledServersFailWithinTheirLimits)
{
    struct Case
    {
        const char* what;
        bool stallHandshake;
        Behaviour behaviour;
        int boundMs;
    };
    // Time-outs here: 1.5 s per wait, 4 s per host (the panel's are 15 s and 60 s).
    const Case cases[] = {
        { "silent after the request", false, Behaviour::stallAfterRequest, 1500 },
        { "silent from the start", true, Behaviour::respond, 1500 },
        { "one byte every 100 ms", false, Behaviour::drip, 4000 },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TlsTestServer local;
        TlsTestServer::Site site = respondWith (preset_list_document (50));
        site.behaviour = c.behaviour;
        local.addSite (host1, goodCertificate (host1), site);
        local.stallHandshakes (c.stallHandshake);
        ASSERT_TRUE (local.start());

        const auto start = std::chrono::steady_clock::now();
        std::string response;
        EXPECT_EQ (fetch (host1, response), FetchResult::timedOut);
        const int took = elapsedMs (start);
        EXPECT_GE (took, c.boundMs - 100);
        EXPECT_LT (took, c.boundMs + 3000);
        local.stop();
    }
}

TEST_F (PresetDownload, CancellingEndsAStalledDownloadAtOnce)
{
    limits = DownloadLimits();   // the panel's own: 15 s per wait, 60 s per host
    TlsTestServer::Site site = respondWith ({});
    site.behaviour = Behaviour::stallAfterRequest;
    server.addSite (host1, goodCertificate (host1), site);
    server.addSite (host2, goodCertificate (host2), site);
    ASSERT_TRUE (server.start());

    auto download = std::async (std::launch::async, [&]
                                { return fetchBoth(); });
    ASSERT_TRUE (waitFor ([&]
                          { return server.requestsFor (host1).size() == 1; },
                          10000));
    const auto start = std::chrono::steady_clock::now();
    cancel.cancel();
    ASSERT_EQ (download.wait_for (std::chrono::seconds (5)), std::future_status::ready);
    EXPECT_LT (elapsedMs (start), 1000);
    EXPECT_EQ (download.get(), nullptr);
    EXPECT_EQ (server.handshakesFor (host2), 0) << "a cancelled download tries no further host";
}

TEST_F (PresetDownload, CancellingEndsAConnectThatGetsNoAnswer)
{
    // A listener that never accepts, with its queue full: further connects get no answer.
    const int blocker = ::socket (AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons (443);
    addr.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    ASSERT_EQ (::bind (blocker, (sockaddr*) &addr, sizeof (addr)), 0);
    ASSERT_EQ (::listen (blocker, 0), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 8; ++i)
    {
        const int f = ::socket (AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect (f, (sockaddr*) &addr, sizeof (addr));
        fillers.push_back (f);
    }

    platform::TcpConnection probe;
    const auto probeStart = std::chrono::steady_clock::now();
    const bool connected = probe.connect (host1, 443, 300);
    probe.close();
    if (connected || elapsedMs (probeStart) < 250)
    {
        for (int f : fillers)
            ::close (f);
        ::close (blocker);
        GTEST_SKIP() << "this kernel answers connects beyond a full queue";
    }

    limits = DownloadLimits();
    auto download = std::async (std::launch::async, [&]
                                { std::string r; return fetch (host1, r); });
    std::this_thread::sleep_for (std::chrono::milliseconds (300));   // well into the connect
    const auto start = std::chrono::steady_clock::now();
    cancel.cancel();
    ASSERT_EQ (download.wait_for (std::chrono::seconds (6)), std::future_status::ready);
    EXPECT_LT (elapsedMs (start), 1000);
    EXPECT_EQ (download.get(), FetchResult::cancelled);
    for (int f : fillers)
        ::close (f);
    ::close (blocker);
}

TEST_F (PresetDownload, ResponseSizeIsCapped)
{
    limits.maxResponseBytes = 256 * 1024;
    server.addSite (host1, goodCertificate (host1), respondWith (std::string (300 * 1024, 'x')));
    ASSERT_TRUE (server.start());
    std::string response;
    EXPECT_EQ (fetch (host1, response), FetchResult::tooLarge);
    EXPECT_TRUE (response.empty());
    EXPECT_EQ (DownloadLimits().maxResponseBytes, maxListDocumentBytes);
}

TEST_F (PresetDownload, OlderProtocolsAreRefused)
{
    TlsTestServer::Site site = respondWith (preset_list_document (1));
    site.maxProtocol = TLS1_1_VERSION;
    server.addSite (host1, goodCertificate (host1), site);
    ASSERT_TRUE (server.start());
    std::string response;
    EXPECT_EQ (fetch (host1, response), FetchResult::handshakeFailed);
    EXPECT_TRUE (server.requestsFor (host1).empty());
}

TEST_F (PresetDownload, WithoutTheTlsLibraryEveryHostFailsBeforeConnecting)
{
    server.addSite (host1, goodCertificate (host1), respondWith (preset_list_document (1)));
    ASSERT_TRUE (server.start());

    struct Case
    {
        const char* what;
        const char* crypto;
        const char* ssl;
    };
    const Case cases[] = {
        { "no crypto library", "libcrypto.so.missing", "libssl.so.3" },
        { "no TLS library", "libcrypto.so.3", "libssl.so.missing" },
        { "a TLS library without the TLS functions", "libcrypto.so.3", "libcrypto.so.3" },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto tls = platform::load_tls_api (c.crypto, c.ssl);
        EXPECT_EQ (tls, nullptr);
        std::string response;
        EXPECT_EQ (https_fetch_response (path, host1, limits, cancel, response, [&] { return tls.get(); }), FetchResult::tlsSetupFailed);
        EXPECT_TRUE (response.empty());
    }
    EXPECT_EQ (server.handshakesFor (host1), 0);

    // The same loader on the system's libraries downloads from that server.
    const auto tls = platform::load_tls_api ("libcrypto.so.3", "libssl.so.3");
    ASSERT_NE (tls, nullptr);
    std::string response;
    EXPECT_EQ (https_fetch_response (path, host1, limits, cancel, response, [&] { return tls.get(); }), FetchResult::ok);
    EXPECT_EQ (server.requestsFor (host1).size(), 1u);
}
