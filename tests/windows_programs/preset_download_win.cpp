// preset_download_win: the Windows side of the preset download. It fetches through the
// panel's own client (the system ROOT store loaded into the TLS context), and can add a root
// certificate to the current user's ROOT store, as a user who trusts it would.
//
//   preset_download_win.exe fetch HOST [PATH]    prints the result ("ok", "notVerified", ...)
//                                                and, after "ok", the presets the list holds
//   preset_download_win.exe add-root DER-FILE    adds the certificate to CurrentUser\ROOT
//
// Exit code: 0 done (fetch: the list came), 1 not, 2 wrong use.
#include "pages/effect_list_file.h"
#include "pages/preset_download.h"
#include "pages/preset_http.h"
#include <windows.h>
#include <wincrypt.h>
#include <cstdio>

namespace
{
    const char* resultName (FetchResult r)
    {
        switch (r)
        {
            case FetchResult::ok: return "ok";
            case FetchResult::invalidHost: return "invalidHost";
            case FetchResult::connectFailed: return "connectFailed";
            case FetchResult::tlsSetupFailed: return "tlsSetupFailed";
            case FetchResult::handshakeFailed: return "handshakeFailed";
            case FetchResult::notVerified: return "notVerified";
            case FetchResult::writeFailed: return "writeFailed";
            case FetchResult::readFailed: return "readFailed";
            case FetchResult::timedOut: return "timedOut";
            case FetchResult::cancelled: return "cancelled";
            case FetchResult::tooLarge: return "tooLarge";
        }
        return "?";
    }

    int fetch (const juce::String& host, const juce::String& path)
    {
        DownloadLimits limits;
        limits.ioTimeoutMs = 5000;
        limits.perHostMs = 15000;
        DownloadCancel cancel;
        std::string response;
        const auto result = https_fetch_response (path, host, limits, cancel, response);
        std::printf ("%s\n", resultName (result));
        if (result != FetchResult::ok)
            return 1;
        const auto body = extract_http_body (response);
        auto root = parse_xml_document (body.data(), body.size());
        if (! is_effect_list_root (root.get()))
            return 1;
        EffectList list (2048);
        std::printf ("presets %d\n", read_online_effect_list (*root, list, "_ONLINE"));
        return 0;
    }

    int addRoot (const juce::File& derFile)
    {
        juce::MemoryBlock der;
        if (! derFile.loadFileAsData (der))
            return 2;
        HCERTSTORE store = CertOpenStore (CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"ROOT");
        if (store == nullptr)
        {
            std::printf ("no ROOT store (%lu)\n", GetLastError());
            return 1;
        }
        const bool added = CertAddEncodedCertificateToStore (store, X509_ASN_ENCODING, (const BYTE*) der.getData(),
                                                             (DWORD) der.getSize(), CERT_STORE_ADD_REPLACE_EXISTING, nullptr) != 0;
        std::printf (added ? "added\n" : "not added (%lu)\n", GetLastError());
        CertCloseStore (store, 0);
        return added ? 0 : 1;
    }
}

int main (int argc, char** argv)
{
    const juce::StringArray args (argv + 1, argc - 1);
    if (args.size() >= 2 && args[0] == "fetch")
        return fetch (args[1], args.size() >= 3 ? args[2] : juce::String ("/TarvoUploadFile/H4Max/list_kt4_en.xml"));
    if (args.size() == 2 && args[0] == "add-root")
        return addRoot (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]));
    std::fprintf (stderr, "usage: preset_download_win fetch HOST [PATH] | add-root DER-FILE\n");
    return 2;
}
