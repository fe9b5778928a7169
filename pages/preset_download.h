#pragma once
#include <juce_core/juce_core.h>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform
{
    class TcpConnection;
    struct TlsApi;
}

// The preset list download: one HTTPS GET on port 443, tried on two host names in turn.
// The server's certificate must chain to a root the system trusts and be issued for the
// host name; anything short of that is a failed host, never a connection without checking.

// set.ini [net] "presetHost1" and "presetHost2"; empty unless configured.
struct PresetHosts
{
    juce::String primary, secondary;
};
PresetHosts read_preset_hosts();

// How long one host may take. A stalled server fails the host, it never holds the download.
struct DownloadLimits
{
    int connectTimeoutMs = 5000;
    int ioTimeoutMs = 15000;   // the longest wait for one read or write
    int perHostMs = 60000;     // everything for one host, connect to last byte
    size_t maxResponseBytes = 16u * 1024u * 1024u;
};

// Lets another thread end a running download: the connection in use is shut down, and
// every later connection fails at once.
class DownloadCancel
{
public:
    void cancel();
    bool isCancelled() const noexcept { return cancelled.load(); }

    // The connection a download uses from now on; cancels it at once if cancel() came first.
    void attach (platform::TcpConnection& connection);
    void detach();

private:
    std::mutex lock;
    platform::TcpConnection* current = nullptr;
    std::atomic<bool> cancelled { false };
};

// Why one host gave no response (what the tests look at; the user sees only a failure).
enum class FetchResult
{
    ok,
    invalidHost,
    connectFailed,
    tlsSetupFailed,
    handshakeFailed,
    notVerified,
    writeFailed,
    readFailed,
    timedOut,
    cancelled,
    tooLarge
};

// The whole response of GET `path` from `host` into `response`; ok only after the server
// ended the exchange cleanly (a TLS close, so the response is known to be whole).
FetchResult https_fetch_response (const juce::String& path, const juce::String& host, const DownloadLimits& limits,
                                  DownloadCancel& cancel, std::string& response);
// The same through a TLS library of the caller's: tlsLibrary is asked for it only once the host
// is valid and the download not cancelled (the one above asks platform::tls_api, which loads
// the library on first use). Null means the library could not be loaded, and the host fails
// with tlsSetupFailed before anything is sent.
FetchResult https_fetch_response (const juce::String& path, const juce::String& host, const DownloadLimits& limits,
                                  DownloadCancel& cancel, std::string& response,
                                  const std::function<const platform::TlsApi*()>& tlsLibrary);

// The fetched document's root element, or null (no response, no blank line, not XML).
std::unique_ptr<juce::XmlElement> https_get (const juce::String& path, const juce::String& host,
                                             const DownloadLimits& limits, DownloadCancel& cancel);

// https_get on the primary host, then, if that gave nothing, on the secondary one.
std::unique_ptr<juce::XmlElement> fetch_online_xml (const juce::String& path, const PresetHosts& hosts,
                                                    const DownloadLimits& limits, DownloadCancel& cancel);

//==============================================================================
// What the preset page downloads through, so the page can be tested without a network.
class PresetListSource
{
public:
    virtual ~PresetListSource() = default;

    // The list document at `path`, or null. Runs on the download thread.
    virtual std::unique_ptr<juce::XmlElement> fetchList (const juce::String& path) = 0;

    // Any thread: a running fetchList returns soon, and later ones return null at once.
    virtual void cancel() = 0;
};

// The real one: fetch_online_xml on the hosts of the settings file, read at each fetch.
class HttpsPresetListSource : public PresetListSource
{
public:
    explicit HttpsPresetListSource (DownloadLimits downloadLimits = {}) : limits (downloadLimits) {}

    std::unique_ptr<juce::XmlElement> fetchList (const juce::String& path) override;
    void cancel() override { cancelFlag.cancel(); }

private:
    DownloadLimits limits;
    DownloadCancel cancelFlag;
};
