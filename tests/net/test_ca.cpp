#include "test_ca.h"
#include <openssl/bn.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace
{
    void check (bool ok, const char* what)
    {
        if (! ok)
            throw std::runtime_error (std::string ("test CA: ") + what);
    }

    EvpKeyPtr newKey()
    {
        EvpKeyPtr key (EVP_EC_gen ("P-256"));
        check (key != nullptr, "key generation");
        return key;
    }

    void addExtension (X509* cert, X509* issuer, int nid, const std::string& value)
    {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb (&ctx);
        X509V3_set_ctx (&ctx, issuer, cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid (nullptr, &ctx, nid, value.c_str());
        check (ext != nullptr && X509_add_ext (cert, ext, -1) == 1, "extension");
        X509_EXTENSION_free (ext);
    }

    X509Ptr makeCertificate (const std::string& commonName, EVP_PKEY* key, X509* issuer, int fromDays, int toDays)
    {
        X509Ptr cert (X509_new());
        check (cert != nullptr, "certificate");
        X509_set_version (cert.get(), 2);

        unsigned char serial[16];
        RAND_bytes (serial, sizeof (serial));
        serial[0] &= 0x7f;
        BIGNUM* bn = BN_bin2bn (serial, sizeof (serial), nullptr);
        BN_to_ASN1_INTEGER (bn, X509_get_serialNumber (cert.get()));
        BN_free (bn);

        X509_gmtime_adj (X509_getm_notBefore (cert.get()), (long) fromDays * 86400);
        X509_gmtime_adj (X509_getm_notAfter (cert.get()), (long) toDays * 86400);
        X509_set_pubkey (cert.get(), key);

        X509_NAME* name = X509_get_subject_name (cert.get());
        X509_NAME_add_entry_by_txt (name, "CN", MBSTRING_UTF8, (const unsigned char*) commonName.c_str(), -1, -1, 0);
        X509_set_issuer_name (cert.get(), issuer != nullptr ? X509_get_subject_name (issuer) : name);
        return cert;
    }

    std::string bioText (BIO* bio)
    {
        char* data = nullptr;
        const long n = BIO_get_mem_data (bio, &data);
        std::string text (data, (size_t) n);
        BIO_free (bio);
        return text;
    }
}

std::string IssuedCertificate::certificatePem() const
{
    BIO* bio = BIO_new (BIO_s_mem());
    PEM_write_bio_X509 (bio, certificate.get());
    return bioText (bio);
}

std::string IssuedCertificate::keyPem() const
{
    BIO* bio = BIO_new (BIO_s_mem());
    PEM_write_bio_PrivateKey (bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    return bioText (bio);
}

TestCa::TestCa (const std::string& name)
{
    root.key = newKey();
    root.certificate = makeCertificate (name, root.key.get(), nullptr, -1, 30);
    X509* cert = root.certificate.get();
    addExtension (cert, cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension (cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension (cert, cert, NID_subject_key_identifier, "hash");
    check (X509_sign (cert, root.key.get(), EVP_sha256()) > 0, "root signature");
}

IssuedCertificate TestCa::issue (const std::vector<std::string>& dnsNames, int validFromDays, int validToDays) const
{
    IssuedCertificate leaf;
    leaf.key = newKey();
    leaf.certificate = makeCertificate (dnsNames.empty() ? "no name" : dnsNames.front(), leaf.key.get(),
                                        root.certificate.get(), validFromDays, validToDays);
    X509* cert = leaf.certificate.get();
    std::string san;
    for (auto& n : dnsNames)
        san += (san.empty() ? "DNS:" : ",DNS:") + n;
    if (! san.empty())
        addExtension (cert, root.certificate.get(), NID_subject_alt_name, san);
    addExtension (cert, root.certificate.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension (cert, root.certificate.get(), NID_ext_key_usage, "serverAuth");
    addExtension (cert, root.certificate.get(), NID_authority_key_identifier, "keyid:always");
    check (X509_sign (cert, root.key.get(), EVP_sha256()) > 0, "leaf signature");
    return leaf;
}

std::string TestCa::rootPem() const
{
    return root.certificatePem();
}

std::string TestCa::rootDer() const
{
    unsigned char* der = nullptr;
    const int n = i2d_X509 (root.certificate.get(), &der);
    std::string bytes ((const char*) der, (size_t) (n > 0 ? n : 0));
    OPENSSL_free (der);
    return bytes;
}
