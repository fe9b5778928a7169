#include "pages/preset_download.h"
#include "core/app_state.h"
#include "pages/effect_list_file.h"
#include "pages/preset_http.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "platform/tcp_connection.h"
#include "platform/tls_api.h"
#include "platform/tls_roots.h"
#include <chrono>

PresetHosts read_preset_hosts()
{
    // A buffer well beyond the longest valid name: a longer one is read whole and refused,
    // never cut down to something that looks valid.
    constexpr int bufferChars = 1024;
    return { platform::profile_string ("net", "presetHost1", {}, settings_file(), bufferChars),
             platform::profile_string ("net", "presetHost2", {}, settings_file(), bufferChars) };
}

//==============================================================================
void DownloadCancel::cancel()
{
    cancelled = true;
    std::lock_guard<std::mutex> l (lock);
    if (current != nullptr)
        current->abort();
}

void DownloadCancel::attach (platform::TcpConnection& connection)
{
    std::lock_guard<std::mutex> l (lock);
    current = &connection;
    if (cancelled)
        connection.abort();
}

void DownloadCancel::detach()
{
    std::lock_guard<std::mutex> l (lock);
    current = nullptr;
}

//==============================================================================
namespace
{
    constexpr int httpsPort = 443;
    constexpr int readChunk = 4095;

    // Freed through the table that made them.
    using SslContextPtr = std::unique_ptr<SSL_CTX, void (*) (SSL_CTX*)>;
    using SslPtr = std::unique_ptr<SSL, void (*) (SSL*)>;

    void initialiseOpenSsl (const platform::TlsApi& tls)
    {
        tls.OPENSSL_init_crypto (OPENSSL_INIT_LOAD_CONFIG, nullptr);
        tls.OPENSSL_init_ssl (0, nullptr);
        tls.OPENSSL_init_crypto (OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    }

    // Only the system's roots: on Windows its ROOT store, on Linux OpenSSL's default
    // locations. Nothing from the program folder (users can write there), and no way to
    // switch checking off.
    bool loadTrustedRoots (const platform::TlsApi& tls, SSL_CTX* context)
    {
        if (! platform::system_root_store_in_use())
            return tls.SSL_CTX_set_default_verify_paths (context) == 1;

        auto* store = tls.SSL_CTX_get_cert_store (context);
        int added = 0;
        for (const auto& der : platform::system_root_certificates())
        {
            auto* p = static_cast<const unsigned char*> (der.getData());
            if (X509* certificate = tls.d2i_X509 (nullptr, &p, (long) der.getSize()))
            {
                if (tls.X509_STORE_add_cert (store, certificate) == 1)
                    ++added;
                tls.X509_free (certificate);
            }
        }
        return added > 0;
    }

    SslContextPtr makeVerifyingContext (const platform::TlsApi& tls)
    {
        SslContextPtr context (tls.SSL_CTX_new (tls.TLS_client_method()), tls.SSL_CTX_free);
        if (context == nullptr)
            return context;
        // SSL_CTX_set_min_proto_version, a macro over SSL_CTX_ctrl.
        tls.SSL_CTX_ctrl (context.get(), SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr);
        tls.SSL_CTX_set_verify (context.get(), SSL_VERIFY_PEER, nullptr);
        if (! loadTrustedRoots (tls, context.get()))
            context.reset();
        return context;
    }

    // One host's exchange on a non-blocking socket: every TLS call that would block waits
    // for the socket, at most the I/O time-out and never past the host's deadline.
    class Exchange
    {
    public:
        using Clock = std::chrono::steady_clock;

        Exchange (const platform::TlsApi& t, platform::TcpConnection& c, const DownloadLimits& l)
            : tls (t), connection (c), limits (l), deadline (Clock::now() + std::chrono::milliseconds (l.perHostMs)) {}

        int remainingMs() const
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - Clock::now()).count();
            return (int) juce::jlimit<long long> (0, INT32_MAX, (long long) left);
        }

        // Runs `call` (an SSL_* call returning its result) until it no longer wants to wait.
        // Returns the last result; `error` gets SSL_get_error's answer for it, `waitResult`
        // what ended the last wait.
        template <typename Call>
        int run (SSL* ssl, Call call, int& error)
        {
            for (;;)
            {
                tls.ERR_clear_error();
                const int r = call();
                error = r > 0 ? SSL_ERROR_NONE : tls.SSL_get_error (ssl, r);
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
                    return r;

                const int timeout = juce::jmin (limits.ioTimeoutMs, remainingMs());
                waitResult = error == SSL_ERROR_WANT_READ ? connection.waitReadable (timeout)
                                                          : connection.waitWritable (timeout);
                if (waitResult != platform::TcpConnection::Wait::ready)
                    return -1;
            }
        }

        FetchResult failure (FetchResult otherwise) const
        {
            if (connection.isAborted())
                return FetchResult::cancelled;
            if (waitResult == platform::TcpConnection::Wait::timedOut)
                return FetchResult::timedOut;
            return otherwise;
        }

        const platform::TlsApi& tls;
        platform::TcpConnection& connection;
        const DownloadLimits& limits;
        const Clock::time_point deadline;
        platform::TcpConnection::Wait waitResult = platform::TcpConnection::Wait::ready;
    };

    struct AttachedConnection
    {
        AttachedConnection (DownloadCancel& c, platform::TcpConnection& connection) : cancel (c) { cancel.attach (connection); }
        ~AttachedConnection() { cancel.detach(); }
        DownloadCancel& cancel;
    };
}

FetchResult https_fetch_response (const juce::String& path, const juce::String& host, const DownloadLimits& limits,
                                  DownloadCancel& cancel, std::string& response)
{
    return https_fetch_response (path, host, limits, cancel, response, platform::tls_api);
}

FetchResult https_fetch_response (const juce::String& path, const juce::String& host, const DownloadLimits& limits,
                                  DownloadCancel& cancel, std::string& response,
                                  const std::function<const platform::TlsApi*()>& tlsLibrary)
{
    response.clear();
    if (! is_valid_host_name (host))
        return FetchResult::invalidHost;
    if (cancel.isCancelled())
        return FetchResult::cancelled;
    // Without the TLS library there is no download at all: no connection is made.
    const auto* tlsApi = tlsLibrary();
    if (tlsApi == nullptr)
        return FetchResult::tlsSetupFailed;
    const auto& tls = *tlsApi;

    initialiseOpenSsl (tls);

    // Declared first, so the connection object and the context are freed before the socket.
    platform::TcpConnection connection;
    const AttachedConnection attached (cancel, connection);
    Exchange exchange (tls, connection, limits);

    if (! connection.connect (host, httpsPort, juce::jmin (limits.connectTimeoutMs, exchange.remainingMs())))
        return connection.isAborted() ? FetchResult::cancelled : FetchResult::connectFailed;

    auto context = makeVerifyingContext (tls);
    if (context == nullptr)
        return FetchResult::tlsSetupFailed;
    SslPtr ssl (tls.SSL_new (context.get()), tls.SSL_free);
    const auto hostName = host.toStdString();
    auto* serverName = const_cast<char*> (hostName.c_str());
    // The name sent to the server (SNI: SSL_set_tlsext_host_name, a macro over SSL_ctrl), then
    // the name its certificate must carry.
    if (ssl == nullptr || tls.SSL_set_fd (ssl.get(), connection.handle()) != 1 || tls.SSL_ctrl (ssl.get(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, serverName) != 1 || tls.SSL_set1_host (ssl.get(), hostName.c_str()) != 1)
        return FetchResult::tlsSetupFailed;
    tls.SSL_set_hostflags (ssl.get(), X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);

    int error = 0;
    if (exchange.run (
            ssl.get(), [&]
            { return tls.SSL_connect (ssl.get()); },
            error) <= 0)
    {
        if (tls.SSL_get_verify_result (ssl.get()) != X509_V_OK)
            return FetchResult::notVerified;
        return exchange.failure (FetchResult::handshakeFailed);
    }
    // The handshake fails by itself on a bad chain or name; checked again all the same.
    if (tls.SSL_get_verify_result (ssl.get()) != X509_V_OK || tls.SSL_get0_peer_certificate (ssl.get()) == nullptr)
        return FetchResult::notVerified;

    const std::string request = preset_list_request (path, host).toStdString();
    if (exchange.run (
            ssl.get(), [&]
            { return tls.SSL_write (ssl.get(), request.data(), (int) request.size()); },
            error) <= 0)
        return exchange.failure (FetchResult::writeFailed);

    char buffer[readChunk + 1] = {};
    for (;;)
    {
        const int r = exchange.run (
            ssl.get(), [&]
            { return tls.SSL_read (ssl.get(), buffer, readChunk); },
            error);
        if (r > 0)
        {
            if (response.size() + (size_t) r > limits.maxResponseBytes)
            {
                response.clear();
                return FetchResult::tooLarge;
            }
            response.append (buffer, (size_t) r);
            continue;
        }
        if (error == SSL_ERROR_ZERO_RETURN)
            break;   // the server closed the TLS session: the response is whole
        // A reset, a time-out or an end without the TLS close: the response may be cut
        // short, and a cut list would replace a good one, so none of it is used.
        response.clear();
        return exchange.failure (FetchResult::readFailed);
    }

    // The closing alert only after a clean exchange; its answer does not matter.
    tls.ERR_clear_error();
    tls.SSL_shutdown (ssl.get());
    return FetchResult::ok;
}

std::unique_ptr<juce::XmlElement> https_get (const juce::String& path, const juce::String& host,
                                             const DownloadLimits& limits, DownloadCancel& cancel)
{
    std::string response;
    if (https_fetch_response (path, host, limits, cancel, response) != FetchResult::ok)
        return nullptr;

    const auto body = extract_http_body (response);
    auto root = parse_xml_document (body.data(), body.size());
    if (root == nullptr)
        platform::debug_output ("parse fail");
    return root;
}

std::unique_ptr<juce::XmlElement> fetch_online_xml (const juce::String& path, const PresetHosts& hosts,
                                                    const DownloadLimits& limits, DownloadCancel& cancel)
{
    if (auto root = https_get (path, hosts.primary, limits, cancel))
        return root;
    return https_get (path, hosts.secondary, limits, cancel);
}

std::unique_ptr<juce::XmlElement> HttpsPresetListSource::fetchList (const juce::String& path)
{
    return fetch_online_xml (path, read_preset_hosts(), limits, cancelFlag);
}
