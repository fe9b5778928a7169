#include "tls_test_server.h"
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

struct TlsTestServer::SiteState
{
    SSL_CTX* context = nullptr;
    Site site;
    int handshakes = 0;
    std::vector<std::string> requests;
    ~SiteState() { SSL_CTX_free (context); }
};

TlsTestServer::TlsTestServer (int p) : port (p) {}

TlsTestServer::~TlsTestServer()
{
    stop();
}

void TlsTestServer::addSite (const std::string& hostName, const IssuedCertificate& certificate, Site site)
{
    auto state = std::make_unique<SiteState>();
    state->context = SSL_CTX_new (TLS_server_method());
    SSL_CTX_use_certificate (state->context, certificate.certificate.get());
    SSL_CTX_use_PrivateKey (state->context, certificate.key.get());
    SSL_CTX_set_tlsext_servername_callback (state->context, onServerName);
    SSL_CTX_set_tlsext_servername_arg (state->context, this);
    if (site.maxProtocol != 0)
    {
        // Old protocols need the lowest security level to be offered at all.
        SSL_CTX_set_security_level (state->context, 0);
        SSL_CTX_set_min_proto_version (state->context, TLS1_VERSION);
        SSL_CTX_set_max_proto_version (state->context, site.maxProtocol);
    }
    state->site = std::move (site);

    std::lock_guard<std::mutex> l (lock);
    order.push_back (hostName);
    sites[hostName] = std::move (state);
}

// The certificate follows the name the client sends.
int TlsTestServer::onServerName (SSL* ssl, int*, void* arg)
{
    auto* server = static_cast<TlsTestServer*> (arg);
    const char* sent = SSL_get_servername (ssl, TLSEXT_NAMETYPE_host_name);
    std::lock_guard<std::mutex> l (server->lock);
    auto found = server->sites.find (sent != nullptr ? sent : "");
    if (found != server->sites.end())
    {
        // Counted here, before the server's certificate goes out: a client that refuses it
        // may be done before the handshake returns on this side.
        ++found->second->handshakes;
        SSL_set_SSL_CTX (ssl, found->second->context);
    }
    return SSL_TLSEXT_ERR_OK;
}

bool TlsTestServer::start()
{
    listenFd = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt (listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof (one));
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons ((uint16_t) port);
    addr.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    if (::bind (listenFd, (sockaddr*) &addr, sizeof (addr)) != 0 || ::listen (listenFd, 64) != 0)
    {
        ::close (listenFd);
        listenFd = -1;
        return false;
    }
    acceptor = std::thread ([this]
                            { acceptLoop(); });
    return true;
}

void TlsTestServer::stop()
{
    if (stopping.exchange (true))
        return;
    if (acceptor.joinable())
        acceptor.join();
    {
        std::lock_guard<std::mutex> l (lock);
        for (int fd : openFds)
            ::shutdown (fd, SHUT_RDWR);
    }
    for (auto& w : workers)
        if (w.joinable())
            w.join();
    if (listenFd >= 0)
        ::close (listenFd);
    listenFd = -1;
}

void TlsTestServer::acceptLoop()
{
    while (! stopping)
    {
        pollfd p { listenFd, POLLIN, 0 };
        if (::poll (&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept4 (listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++accepted;
        std::lock_guard<std::mutex> l (lock);
        openFds.push_back (fd);
        workers.emplace_back ([this, fd]
                              { serve (fd); });
    }
}

bool TlsTestServer::waitUntilStoppedOrClosed (int fd, int maxMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (maxMs);
    while (! stopping && std::chrono::steady_clock::now() < end)
    {
        pollfd p { fd, POLLIN, 0 };
        if (::poll (&p, 1, 50) > 0)
        {
            char c;
            const auto n = ::recv (fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                return true;   // the client went away
            if (n > 0)
            {
                // Data we do not answer: swallow it and keep silent.
                char sink[4096];
                if (::recv (fd, sink, sizeof (sink), MSG_DONTWAIT) <= 0)
                    return true;
            }
        }
    }
    return false;
}

void TlsTestServer::serve (int fd)
{
    timeval tv { 10, 0 };
    setsockopt (fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof (tv));
    setsockopt (fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof (tv));

    auto finish = [this, fd]
    {
        std::lock_guard<std::mutex> l (lock);
        openFds.erase (std::remove (openFds.begin(), openFds.end(), fd), openFds.end());
        ::close (fd);
    };

    if (stallBeforeHandshake)
    {
        waitUntilStoppedOrClosed (fd, 60000);
        finish();
        return;
    }

    SiteState* first = nullptr;
    {
        std::lock_guard<std::mutex> l (lock);
        if (! order.empty())
            first = sites[order.front()].get();
    }
    if (first == nullptr)
    {
        finish();
        return;
    }

    SSL* ssl = SSL_new (first->context);
    SSL_set_fd (ssl, fd);
    const bool handshakeOk = SSL_accept (ssl) == 1;

    const char* sent = SSL_get_servername (ssl, TLSEXT_NAMETYPE_host_name);
    const std::string hostName = sent != nullptr ? sent : "";
    SiteState* state = first;
    {
        std::lock_guard<std::mutex> l (lock);
        auto found = sites.find (hostName);
        if (found != sites.end())
            state = found->second.get();
    }

    if (handshakeOk)
    {
        std::string request;
        char buffer[4096];
        while (request.find ("\r\n\r\n") == std::string::npos)
        {
            const int n = SSL_read (ssl, buffer, sizeof (buffer));
            if (n <= 0)
                break;
            request.append (buffer, (size_t) n);
        }
        {
            std::lock_guard<std::mutex> l (lock);
            state->requests.push_back (request);
        }

        const Site& site = state->site;
        if (site.behaviour == Behaviour::respondWhenReleased)
            while (! released && ! stopping)
                if (waitUntilStoppedOrClosed (fd, 20))
                    break;

        switch (site.behaviour)
        {
            case Behaviour::respondWhenReleased:
            case Behaviour::respond:
            case Behaviour::respondWithoutClose:
            {
                size_t at = 0;
                for (auto piece : site.pieces)
                {
                    piece = std::min (piece, site.response.size() - at);
                    if (piece > 0 && SSL_write (ssl, site.response.data() + at, (int) piece) <= 0)
                        break;
                    at += piece;
                }
                if (at < site.response.size())
                    SSL_write (ssl, site.response.data() + at, (int) (site.response.size() - at));
                if (site.behaviour != Behaviour::respondWithoutClose)
                    SSL_shutdown (ssl);
                break;
            }
            case Behaviour::resetBeforeReply:
            {
                linger hard { 1, 0 };
                setsockopt (fd, SOL_SOCKET, SO_LINGER, &hard, sizeof (hard));
                break;
            }
            case Behaviour::stallAfterRequest:
                waitUntilStoppedOrClosed (fd, 60000);
                break;
            case Behaviour::drip:
                for (size_t i = 0; i < site.response.size() && ! stopping; ++i)
                {
                    if (SSL_write (ssl, site.response.data() + i, 1) <= 0)
                        break;
                    if (waitUntilStoppedOrClosed (fd, site.dripDelayMs))
                        break;
                }
                break;
        }
    }
    SSL_free (ssl);
    finish();
}

int TlsTestServer::handshakesFor (const std::string& hostName) const
{
    std::lock_guard<std::mutex> l (lock);
    auto found = sites.find (hostName);
    return found != sites.end() ? found->second->handshakes : 0;
}

std::vector<std::string> TlsTestServer::requestsFor (const std::string& hostName) const
{
    std::lock_guard<std::mutex> l (lock);
    auto found = sites.find (hostName);
    return found != sites.end() ? found->second->requests : std::vector<std::string>();
}

std::string TlsTestServer::okResponse (const std::string& body, bool chunked, const std::vector<size_t>& chunkSizes)
{
    if (! chunked)
        return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string (body.size()) + "\r\nConnection: close\r\n\r\n" + body;

    std::string out = "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
    size_t at = 0;
    size_t index = 0;
    while (at < body.size())
    {
        size_t size = chunkSizes.empty() ? body.size() : chunkSizes[index++ % chunkSizes.size()];
        size = std::min (size, body.size() - at);
        char line[32];
        std::snprintf (line, sizeof (line), "%zx\r\n", size);
        out += line + body.substr (at, size) + "\r\n";
        at += size;
    }
    return out + "0\r\n\r\n";
}
