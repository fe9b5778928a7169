#include "info_record_text.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace tarvosim
{
namespace
{
    int hexDigit (char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
}

bool info_record_from_text (const std::string& text, InfoRecord& record)
{
    std::vector<std::string> fields (1);
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '|')
        {
            if (fields.size() == 4)
                return false;
            fields.emplace_back();
            continue;
        }
        if (c != '\\')
        {
            fields.back() += c;
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '|' || text[i + 1] == '\\'))
        {
            fields.back() += text[++i];
            continue;
        }
        // "\xHH": needs the x and both digits.
        if (i + 3 >= text.size())
            return false;
        const int high = hexDigit (text[i + 2]), low = hexDigit (text[i + 3]);
        if (text[i + 1] != 'x' || high < 0 || low < 0)
            return false;
        fields.back() += (char) (high * 16 + low);
        i += 3;
    }

    record.fill (0);
    std::memcpy (record.data(), "TARVO", 5);
    for (size_t f = 0; f < fields.size(); ++f)
        std::memcpy (record.data() + (f + 1) * infoFieldSize, fields[f].data(),
                     std::min (fields[f].size(), (size_t) infoFieldSize));
    return true;
}
}
