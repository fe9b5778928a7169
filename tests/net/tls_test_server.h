#pragma once
// A local HTTPS server for the download tests: it answers on one port for several host
// names, choosing each name's certificate by the name the client sends (SNI), and behaves
// per name as a test asks: a response written in pieces of given sizes, a reset, a stall,
// an end without the TLS close, one byte at a time.
#include "test_ca.h"
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TlsTestServer
{
public:
    enum class Behaviour
    {
        respond,               // the response, then the TLS close
        respondWithoutClose,   // the response, then the TCP connection ends without the TLS close
        resetBeforeReply,      // reads the request, then resets the connection
        stallAfterRequest,     // reads the request, then says nothing until the client goes
        drip,                  // the response one byte at a time, dripDelayMs apart
        respondWhenReleased,   // reads the request, then waits for release() before responding
    };

    struct Site
    {
        Behaviour behaviour = Behaviour::respond;
        std::string response;         // the whole HTTP response
        std::vector<size_t> pieces;   // written as TLS records of these sizes first, then the rest
        int dripDelayMs = 100;
        int maxProtocol = 0;   // e.g. TLS1_1_VERSION; 0: what OpenSSL allows
    };

    explicit TlsTestServer (int port = 443);
    ~TlsTestServer();

    // The certificate a name presents and what the server does for it. Names the client
    // sends that no site has get the first site's certificate and behaviour.
    void addSite (const std::string& hostName, const IssuedCertificate& certificate, Site site);

    // Lets every held response (respondWhenReleased) go, now and from now on.
    void release() { released = true; }

    // Accepted connections get no TLS handshake at all while this is set.
    void stallHandshakes (bool stall) { stallBeforeHandshake = stall; }

    bool start();
    void stop();

    // What clients did, by the name they sent.
    int handshakesFor (const std::string& hostName) const;
    std::vector<std::string> requestsFor (const std::string& hostName) const;
    int connections() const { return accepted.load(); }

    static std::string okResponse (const std::string& body, bool chunked = false, const std::vector<size_t>& chunkSizes = {});

private:
    struct SiteState;
    static int onServerName (struct ssl_st* ssl, int* alert, void* arg);
    void acceptLoop();
    void serve (int fd);
    bool waitUntilStoppedOrClosed (int fd, int maxMs);

    int port;
    int listenFd = -1;
    std::atomic<bool> stopping { false };
    std::atomic<bool> stallBeforeHandshake { false };
    std::atomic<bool> released { false };
    std::atomic<int> accepted { 0 };
    std::thread acceptor;
    std::vector<std::thread> workers;
    std::vector<int> openFds;
    std::vector<std::string> order;
    std::map<std::string, std::unique_ptr<SiteState>> sites;
    mutable std::mutex lock;
};
