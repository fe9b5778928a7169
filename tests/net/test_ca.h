#pragma once
// A throw-away certificate authority made afresh for each test run: nothing of it is ever
// written to the tree. It issues the certificates the local TLS server presents.
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <memory>
#include <string>
#include <vector>

struct X509Deleter
{
    void operator() (X509* x) const { X509_free (x); }
};
struct EvpKeyDeleter
{
    void operator() (EVP_PKEY* k) const { EVP_PKEY_free (k); }
};
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using EvpKeyPtr = std::unique_ptr<EVP_PKEY, EvpKeyDeleter>;

struct IssuedCertificate
{
    X509Ptr certificate;
    EvpKeyPtr key;
    std::string certificatePem() const;
    std::string keyPem() const;
};

class TestCa
{
public:
    explicit TestCa (const std::string& name = "deskpanel test root");

    // A server certificate for the DNS names given, valid from `validFromDays` to
    // `validToDays` days from now (negative: in the past).
    IssuedCertificate issue (const std::vector<std::string>& dnsNames, int validFromDays = -1, int validToDays = 30) const;

    std::string rootPem() const;   // what a client trusts
    std::string rootDer() const;

private:
    IssuedCertificate root;
};
