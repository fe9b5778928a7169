// tls_test_server: the download tests' local TLS server as a program of its own, for the
// Windows side (tools/windows/preset_download.sh), where the client runs under Wine.
//
//   tls_test_server ROOT-DER-FILE HOST=KIND...      KIND: good, wrong-name, untrusted, expired
//
// It makes a test CA, writes its root certificate (DER) to ROOT-DER-FILE, serves a list of
// three presets on port 443 for each HOST with a certificate of that KIND, prints "ready"
// and runs until its standard input ends.
#include "../tls_test_server.h"
#include "support/custom_page_test_support.h"
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: tls_test_server ROOT-DER-FILE HOST=KIND...\n");
        return 2;
    }
    TestCa ca, stranger ("untrusted root");
    std::ofstream (argv[1], std::ios::binary) << ca.rootDer();

    TlsTestServer server;
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const auto eq = arg.find ('=');
        const auto host = arg.substr (0, eq), kind = eq == std::string::npos ? "good" : arg.substr (eq + 1);
        IssuedCertificate cert = kind == "wrong-name"  ? ca.issue ({ "elsewhere.test" })
                                 : kind == "untrusted" ? stranger.issue ({ host })
                                 : kind == "expired"   ? ca.issue ({ host }, -30, -1)
                                                       : ca.issue ({ host });
        TlsTestServer::Site site;
        site.response = TlsTestServer::okResponse (preset_list_document (3, "Wine"));
        server.addSite (host, cert, site);
    }
    if (! server.start())
    {
        std::fprintf (stderr, "tls_test_server: cannot listen on port 443\n");
        return 1;
    }
    std::printf ("ready\n");
    std::fflush (stdout);
    for (std::string line; std::getline (std::cin, line);)
    {
    }
    server.stop();
    return 0;
}
