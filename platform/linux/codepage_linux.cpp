#include "platform/codepage.h"
#include <iconv.h>

namespace platform
{
namespace
{
    // The locale's code set from the environment, as the C library would choose it.
    juce::String localeCodeSet()
    {
        for (auto* var : { "LC_ALL", "LC_CTYPE", "LANG" })
        {
            juce::String value (juce::CharPointer_UTF8 (getenv (var)));
            if (value.isEmpty())
                continue;
            auto dot = value.indexOfChar ('.');
            if (dot < 0)
                return "UTF-8";
            return value.substring (dot + 1).upToFirstOccurrenceOf ("@", false, false);
        }
        return "UTF-8";
    }

    bool isUtf8 (const juce::String& codeSet)
    {
        return codeSet.equalsIgnoreCase ("UTF-8") || codeSet.equalsIgnoreCase ("utf8");
    }

    std::string convert (const std::string& in, const char* to, const char* from)
    {
        auto cd = iconv_open (to, from);
        if (cd == (iconv_t) -1)
            return in;

        std::string out (in.size() * 4 + 16, '\0');
        auto* src = const_cast<char*> (in.data());
        size_t srcLeft = in.size();
        auto* dst = out.data();
        size_t dstLeft = out.size();

        while (srcLeft > 0)
        {
            if (iconv (cd, &src, &srcLeft, &dst, &dstLeft) != (size_t) -1)
                break;
            if (errno == EILSEQ || errno == EINVAL)   // skip what cannot be converted
            {
                ++src; --srcLeft;
                if (dstLeft > 0) { *dst++ = '?'; --dstLeft; }
                continue;
            }
            break;
        }
        iconv_close (cd);
        out.resize (out.size() - dstLeft);
        return out;
    }
}

juce::String ansi_to_utf8 (const std::string& bytes)
{
    auto codeSet = localeCodeSet();
    if (isUtf8 (codeSet))
        return juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
    auto utf8 = convert (bytes, "UTF-8", codeSet.toRawUTF8());
    return juce::String::fromUTF8 (utf8.data(), (int) utf8.size());
}

std::string utf8_to_ansi (const juce::String& text)
{
    std::string utf8 (text.toRawUTF8());
    auto codeSet = localeCodeSet();
    if (isUtf8 (codeSet))
        return utf8;
    return convert (utf8, codeSet.toRawUTF8(), "UTF-8");
}

std::optional<std::string> exact_library_path (const juce::String& path)
{
    // File names are bytes here, and JUCE holds them as UTF-8: giving those bytes back is lossless.
    return std::string (path.toRawUTF8());
}
}
