#pragma once
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace platform
{
// The TLS library (OpenSSL 3) the preset download uses, as a table of its functions. Only the
// download needs it, and most runs never download, so the Linux build does not link it: the
// first download loads libcrypto.so.3 and libssl.so.3 (linux/tls_loader.h), and a start of the
// panel maps and relocates neither. The Windows build links them statically and its table
// points at the linked functions. The headers supply the types, the constants and the
// declarations the pointers are typed from.
//
// SSL_set_tlsext_host_name and SSL_CTX_set_min_proto_version are macros over SSL_ctrl and
// SSL_CTX_ctrl, so callers make those calls themselves.
#define DESKPANEL_CRYPTO_FUNCTIONS(X) \
    X (OPENSSL_init_crypto)           \
    X (ERR_clear_error)               \
    X (d2i_X509)                      \
    X (X509_free)                     \
    X (X509_STORE_add_cert)

#define DESKPANEL_SSL_FUNCTIONS(X)       \
    X (OPENSSL_init_ssl)                 \
    X (TLS_client_method)                \
    X (SSL_CTX_new)                      \
    X (SSL_CTX_free)                     \
    X (SSL_CTX_ctrl)                     \
    X (SSL_CTX_set_verify)               \
    X (SSL_CTX_set_default_verify_paths) \
    X (SSL_CTX_get_cert_store)           \
    X (SSL_new)                          \
    X (SSL_free)                         \
    X (SSL_ctrl)                         \
    X (SSL_set_fd)                       \
    X (SSL_set1_host)                    \
    X (SSL_set_hostflags)                \
    X (SSL_connect)                      \
    X (SSL_read)                         \
    X (SSL_write)                        \
    X (SSL_shutdown)                     \
    X (SSL_get_error)                    \
    X (SSL_get_verify_result)            \
    X (SSL_get0_peer_certificate)

    struct TlsApi
    {
#define DESKPANEL_TLS_MEMBER(name) decltype (&::name) name = nullptr;
        DESKPANEL_CRYPTO_FUNCTIONS (DESKPANEL_TLS_MEMBER)
        DESKPANEL_SSL_FUNCTIONS (DESKPANEL_TLS_MEMBER)
#undef DESKPANEL_TLS_MEMBER
    };

    // The library's functions, loaded by the first call (on any thread) and kept until the
    // process ends; null when the library or one of its functions is missing.
    const TlsApi* tls_api();
}
