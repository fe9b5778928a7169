#include "platform/tls_api.h"

namespace platform
{
    const TlsApi* tls_api()
    {
        // Linked statically: the table is the linked functions, always complete.
        static const TlsApi api = []
        {
            TlsApi linked;
#define DESKPANEL_TLS_LINKED(name) linked.name = &::name;
            DESKPANEL_CRYPTO_FUNCTIONS (DESKPANEL_TLS_LINKED)
            DESKPANEL_SSL_FUNCTIONS (DESKPANEL_TLS_LINKED)
#undef DESKPANEL_TLS_LINKED
            return linked;
        }();
        return &api;
    }
}
