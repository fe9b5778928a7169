#pragma once
#include "platform/tls_api.h"
#include <memory>

namespace platform
{
    // The TLS library's table from the libraries of these names (tls_api() asks for the
    // system's "libcrypto.so.3" and "libssl.so.3"), found as the system's loader finds them
    // and never unloaded; null when either cannot be loaded or lacks one of the functions.
    std::unique_ptr<const TlsApi> load_tls_api (const char* cryptoLibrary, const char* sslLibrary);
}
