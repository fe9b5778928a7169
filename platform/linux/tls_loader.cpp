#include "platform/linux/tls_loader.h"
#include <dlfcn.h>

namespace platform
{
    std::unique_ptr<const TlsApi> load_tls_api (const char* cryptoLibrary, const char* sslLibrary)
    {
        // Each function from the library that defines it. Neither is unloaded, even after a
        // failure: the TLS library registers exit handlers of its own once it is used.
        auto* crypto = dlopen (cryptoLibrary, RTLD_NOW | RTLD_LOCAL);
        auto* ssl = crypto != nullptr ? dlopen (sslLibrary, RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (ssl == nullptr)
            return nullptr;

        auto api = std::make_unique<TlsApi>();
        bool complete = true;
#define DESKPANEL_TLS_RESOLVE(library, name)                                     \
    api->name = reinterpret_cast<decltype (api->name)> (dlsym (library, #name)); \
    complete = complete && api->name != nullptr;
#define DESKPANEL_TLS_RESOLVE_CRYPTO(name) DESKPANEL_TLS_RESOLVE (crypto, name)
#define DESKPANEL_TLS_RESOLVE_SSL(name) DESKPANEL_TLS_RESOLVE (ssl, name)
        DESKPANEL_CRYPTO_FUNCTIONS (DESKPANEL_TLS_RESOLVE_CRYPTO)
        DESKPANEL_SSL_FUNCTIONS (DESKPANEL_TLS_RESOLVE_SSL)
#undef DESKPANEL_TLS_RESOLVE_SSL
#undef DESKPANEL_TLS_RESOLVE_CRYPTO
#undef DESKPANEL_TLS_RESOLVE
        if (! complete)
            return nullptr;
        return api;
    }

    const TlsApi* tls_api()
    {
        static const auto api = load_tls_api ("libcrypto.so.3", "libssl.so.3");   // thread-safe, once
        return api.get();
    }
}
