// The plain-text side of the preset download: host names, the request, the response's
// header fields and the chunked transfer coding.
#include <gtest/gtest.h>
#include "pages/preset_download.h"
#include "pages/preset_http.h"
#include "support/program_folder.h"

TEST (PresetHttp, HostNames)
{
    const std::string label63 (63, 'a'), label64 (64, 'a');
    std::string longest;   // 253 characters
    while (longest.size() + 64 <= 253)
        longest += label63 + ".";
    longest += std::string (253 - longest.size(), 'b');
    ASSERT_EQ (longest.size(), 253u);

    const std::pair<std::string, bool> cases[] = {
        { "presets.example.com", true },
        { "a", true },
        { "EXAMPLE-1.test", true },
        { "127.0.0.1", true },
        { label63 + ".com", true },
        { longest, true },
        { "", false },
        { label64 + ".com", false },
        { longest + "c", false },
        { longest.substr (0, 252) + ".", false },
        { ".example.com", false },
        { "example..com", false },
        { "example.com.", false },
        { "exa mple.com", false },
        { "example.com\r\nX-Evil: 1", false },
        { "example.com:443", false },
        { "example.com/path", false },
        { "user@example.com", false },
        { "ex_ample.com", false },
        { "\xc3\xa9xample.com", false },
        { "[::1]", false },
    };
    for (auto& [host, valid] : cases)
        EXPECT_EQ (is_valid_host_name (juce::String::fromUTF8 (host.c_str())), valid) << host;
}

TEST (PresetHttp, HostsComeFromTheSettingsFileAndBadOnesNeverReachTheNetwork)
{
    ScopedProgramFolder program;
    EXPECT_EQ (read_preset_hosts().primary, juce::String());
    EXPECT_EQ (read_preset_hosts().secondary, juce::String());

    // A name longer than the usual settings buffer is read whole, so it is refused rather
    // than cut down to a valid-looking one.
    const juce::String tooLong = juce::String::repeatedString ("a", 300);
    program.writeSettings ("[net]\r\npresetHost1=one.example\r\npresetHost2=" + tooLong + "\r\n");
    EXPECT_EQ (read_preset_hosts().primary, "one.example");
    EXPECT_EQ (read_preset_hosts().secondary, tooLong);

    DownloadCancel cancel;
    std::string response;
    DownloadLimits limits;
    // Nor is the TLS library loaded for a host that cannot be tried, or a cancelled download.
    int tlsLoads = 0;
    auto tlsLibrary = [&]() -> const platform::TlsApi* { ++tlsLoads; return nullptr; };
    for (auto* host : { "", "bad host", "a..b", "evil.example\r\nHost: x" })
    {
        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_EQ (https_fetch_response ("/list.xml", host, limits, cancel, response), FetchResult::invalidHost) << host;
        EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1000u) << "no lookup is tried";
        EXPECT_EQ (https_fetch_response ("/list.xml", host, limits, cancel, response, tlsLibrary), FetchResult::invalidHost) << host;
    }
    EXPECT_EQ (fetch_online_xml ("/list.xml", { {}, tooLong }, limits, cancel), nullptr);

    // A cancelled download connects nowhere.
    cancel.cancel();
    EXPECT_EQ (https_fetch_response ("/list.xml", "valid.example", limits, cancel, response), FetchResult::cancelled);
    EXPECT_EQ (https_fetch_response ("/list.xml", "valid.example", limits, cancel, response, tlsLibrary), FetchResult::cancelled);
    EXPECT_EQ (tlsLoads, 0);
}

TEST (PresetHttp, RequestText)
{
    EXPECT_EQ (preset_list_request ("/TarvoUploadFile/H4Max/list_kt4.xml", "presets.example"),
               "GET /TarvoUploadFile/H4Max/list_kt4.xml HTTP/1.1\r\n"
               "Host: presets.example\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n"
               "Accept: *,*/*\r\n"
               "Accept-Language: zh-cn\r\n"
               "Accept-Encoding: identity\r\n"
               "User-Agent: Mozilla/5.0\r\n"
               "Connection: close\r\n"
               "\r\n");
}

TEST (PresetHttp, TransferEncodingFields)
{
    const std::pair<const char*, bool> cases[] = {
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked", true },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked", true },
        { "HTTP/1.1 200 OK\r\nTRANSFER-ENCODING: CHUNKED", true },
        { "HTTP/1.1 200 OK\r\ntransfer-encoding:chunked", true },   // no blank after the colon
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: \t chunked \t", true },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding : chunked", true },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked", true },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip,chunked", true },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked", true },
        { "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\nServer: x", true },
        { "HTTP/1.1 200 OK\nTransfer-Encoding: chunked", true },            // bare line feeds
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip", false },   // chunked must come last
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunkedx", false },
        { "HTTP/1.1 200 OK\r\nX-Transfer-Encoding: chunked", false },
        { "HTTP/1.1 200 OK\r\nX-Note: transfer-encoding: chunked", false },   // not the field's name
        { "HTTP/1.1 200 OK\r\nContent-Length: 10", false },
        { "Transfer-Encoding: chunked", false },   // a status line, not a field
        { "", false },
    };
    for (auto& [headers, chunked] : cases)
        EXPECT_EQ (is_chunked_transfer (headers), chunked) << headers;
}

TEST (PresetHttp, ChunkedBodies)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        { "3\r\nabc\r\n0\r\n\r\n", "abc" },
        { "3\r\nabc\r\n4\r\ndefg\r\n0\r\n\r\n", "abcdefg" },
        { "1A;name=value\r\n" + std::string (26, 'z') + "\r\n0\r\n\r\n", std::string (26, 'z') },
        { "1a\r\n" + std::string (26, 'y') + "\r\n0\r\n", std::string (26, 'y') },
        { "  +0x3\r\nabc\r\n0\r\n", "abc" },   // blanks, plus sign, 0x
        { "0X3\r\nabc\r\n0\r\n", "abc" },
        { "3\r\nabc\r\nzz\r\ndef\r\n", "abc" },   // no digits: what came before
        { "3\r\nabc\r\n-3\r\ndef\r\n", "abc" },   // a '-' ends the decoding
        { "3\r\nabc\r\n-0\r\n", "abc" },
        { "3\r\nabc\r\n100000000\r\ndef", "abc" },           // beyond 32 bits
        { "3\r\nabc\r\n10000000000000003\r\ndef", "abc" },   // beyond 64 bits: no wrap to 3
        { "3\r\nabc\r\nffffffff\r\ndef", "abcdef" },         // 32 bits, longer than what remains
        { "A\r\nabc", "abc" },                               // longer than what remains
        { "3\r\nabc", "abc" },                               // no terminating chunk
        { "3\r\nabc\r\n", "abc" },
        { "3abc", "" },   // no size line end
        { "", "" },
        { "0\r\n\r\n", "" },
        { "3\r\na\r\n\r\n0\r\n", "a\r\n" },                                                   // CR LF inside a chunk
        { "2\r\n\xe5\x9c\r\n2\r\n\xa8\xe7\r\n1\r\n\xba\r\n0\r\n", "\xe5\x9c\xa8\xe7\xba" },   // split inside characters
        { "3\r\nabc\r\n0000000000000000000004\r\ndefg\r\n0\r\n", "abcdefg" },                 // many leading zeros
        { "3\r\na\0c\r\n0\r\n"s, "a\0c"s },
    };
    for (auto& [body, decoded] : cases)
        EXPECT_EQ (decode_chunked_body (body), decoded) << body;
}

TEST (PresetHttp, BodyOfAResponse)
{
    const std::string utf8 = "<r>\xe5\x9c\xa8\xe7\xba\xbf</r>";   // "<r>在线</r>"
    const std::pair<std::string, std::string> cases[] = {
        { "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n<r>x</r>!", "<r>x</r>!" },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n<r>x\r\n4\r\n</r>\r\n0\r\n\r\n", "<r>x</r>" },
        { "HTTP/1.1 200 OK\r\ntransfer-encoding:CHUNKED\r\n\r\n8\r\n<r>x</r>\r\n0\r\n\r\n", "<r>x</r>" },
        { "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n" + utf8.substr (0, 5) + "\r\n7\r\n" + utf8.substr (5, 7) + "\r\n" + "1\r\n" + utf8.substr (12) + "\r\n0\r\n\r\n", utf8 },
        { "HTTP/1.1 404 Not Found\r\n\r\n<html><body>gone", "<html><body>gone" },
        { "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n<r/>", "" },   // no blank line
        { "HTTP/1.1 200 OK\r\n\r\n", "" },
        { "", "" },
    };
    for (auto& [response, body] : cases)
        EXPECT_EQ (extract_http_body (response), body) << response;
}
