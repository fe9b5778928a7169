#include "pages/preset_http.h"
#include <cstdint>

bool is_valid_host_name (const juce::String& host)
{
    if (host.isEmpty() || host.length() > 253)
        return false;
    int labelLength = 0;
    for (auto p = host.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '.')
        {
            if (labelLength == 0)
                return false;
            labelLength = 0;
            continue;
        }
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (! allowed || ++labelLength > 63)
            return false;
    }
    return labelLength > 0;
}

juce::String preset_list_request (const juce::String& path, const juce::String& host)
{
    return "GET " + path + " HTTP/1.1\r\n"
                           "Host: " +
           host + "\r\n"
                  "Content-Type: application/x-www-form-urlencoded\r\n"
                  "Accept: *,*/*\r\n"
                  "Accept-Language: zh-cn\r\n"
                  "Accept-Encoding: identity\r\n"
                  "User-Agent: Mozilla/5.0\r\n"
                  "Connection: close\r\n"
                  "\r\n";
}

namespace
{
    bool isBlank (char c) { return c == ' ' || c == '\t'; }

    std::string trimmed (const std::string& s)
    {
        size_t a = 0, b = s.size();
        while (a < b && isBlank (s[a]))
            ++a;
        while (b > a && isBlank (s[b - 1]))
            --b;
        return s.substr (a, b - a);
    }

    bool equalsIgnoringCase (const std::string& a, const char* b)
    {
        return juce::String (a.c_str()).equalsIgnoreCase (b);
    }
}

bool is_chunked_transfer (const std::string& headers)
{
    bool chunked = false;
    size_t start = headers.find ('\n');   // the status line is not a field
    while (start != std::string::npos && start < headers.size())
    {
        ++start;
        auto end = headers.find ('\n', start);
        auto line = headers.substr (start, end == std::string::npos ? std::string::npos : end - start);
        if (! line.empty() && line.back() == '\r')
            line.pop_back();
        start = end;

        const auto colon = line.find (':');
        if (colon == std::string::npos || ! equalsIgnoringCase (trimmed (line.substr (0, colon)), "transfer-encoding"))
            continue;

        // Several codings are listed in the order they were applied; the last one decides.
        // A later Transfer-Encoding field continues the list.
        auto codings = line.substr (colon + 1);
        auto lastComma = codings.rfind (',');
        auto last = trimmed (lastComma == std::string::npos ? codings : codings.substr (lastComma + 1));
        if (! trimmed (codings).empty())
            chunked = equalsIgnoringCase (last, "chunked");
    }
    return chunked;
}

std::string extract_http_body (const std::string& response)
{
    const auto blank = response.find ("\r\n\r\n");
    if (blank == std::string::npos)
        return {};
    auto body = response.substr (blank + 4);
    return is_chunked_transfer (response.substr (0, blank)) ? decode_chunked_body (body) : body;
}

namespace
{
    int hexDigit (char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // The size of one size line; false when decoding must end here.
    bool parseChunkSize (const char* p, const char* end, std::uint64_t& size)
    {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\v' || *p == '\f' || *p == '\r' || *p == '\n'))
            ++p;
        if (p < end && *p == '-')
            return false;
        if (p < end && *p == '+')
            ++p;
        if (end - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && hexDigit (p[2]) >= 0)
            p += 2;

        bool anyDigit = false;
        std::uint64_t value = 0;
        for (; p < end && hexDigit (*p) >= 0; ++p)
        {
            value = value * 16 + (std::uint64_t) hexDigit (*p);
            if (value > 0xffffffffu)
                return false;   // stops before the accumulator itself could overflow
            anyDigit = true;
        }
        size = value;
        return anyDigit;
    }
}

std::string decode_chunked_body (const std::string& body)
{
    std::string out;
    const size_t n = body.size();
    size_t p = 0;
    while (p < n)
    {
        const auto lineEnd = body.find ("\r\n", p);
        if (lineEnd == std::string::npos)
            break;
        std::uint64_t size = 0;
        if (! parseChunkSize (body.data() + p, body.data() + lineEnd, size) || size == 0)
            break;

        const size_t chunkStart = lineEnd + 2;
        const size_t take = (size_t) std::min<std::uint64_t> (size, n - chunkStart);
        out.append (body, chunkStart, take);
        p = chunkStart + take;
        if (p + 1 < n && body[p] == '\r' && body[p + 1] == '\n')
            p += 2;
    }
    return out;
}
