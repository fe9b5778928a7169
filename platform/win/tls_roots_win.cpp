#include "platform/tls_roots.h"
#include <windows.h>
#include <wincrypt.h>

namespace platform
{
    bool system_root_store_in_use()
    {
        return true;
    }

    std::vector<juce::MemoryBlock> system_root_certificates()
    {
        std::vector<juce::MemoryBlock> roots;
        HCERTSTORE store = CertOpenSystemStoreW (0, L"ROOT");
        if (store == nullptr)
            return roots;
        for (PCCERT_CONTEXT cert = CertEnumCertificatesInStore (store, nullptr); cert != nullptr;
             cert = CertEnumCertificatesInStore (store, cert))
            if ((cert->dwCertEncodingType & X509_ASN_ENCODING) != 0)
                roots.emplace_back (cert->pbCertEncoded, (size_t) cert->cbCertEncoded);
        CertCloseStore (store, 0);
        return roots;
    }
}
