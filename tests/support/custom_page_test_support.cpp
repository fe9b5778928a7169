#include "support/custom_page_test_support.h"

std::string preset_list_document (int count, const juce::String& prefix, bool micOnly)
{
    juce::MemoryOutputStream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<effect_h4max_list>\r\n";
    for (int i = 0; i < count; ++i)
    {
        out << "<category description=\"" << prefix << " " << i << "\">\r\n";
        for (const auto& p : effect_parameters())
            if (! micOnly || p.number <= micParameterCount)
                out << "<item " << p.deviceName << "=\"" << (p.number == 2 ? i % 101 : p.minimum) << "\"/>\r\n";
        out << "</category>\r\n";
    }
    out << "</effect_h4max_list>\r\n";
    return out.toUTF8().toStdString();
}

juce::String hex_of (const void* bytes, int size)
{
    return juce::String::toHexString (bytes, size, 0).toLowerCase();
}

EffectRecord record_with (int count, const std::function<int (const EffectParameter&)>& value)
{
    auto record = EffectRecord::zeroed();
    for (int n = 1; n <= count; ++n)
        effect_parameters()[(size_t) n - 1].write (record, value (effect_parameters()[(size_t) n - 1]));
    return record;
}

juce::StringArray CustomPageTest::deviceCalls()
{
    juce::String reply;
    EXPECT_EQ (sim->command ("sent 4096", &reply), 0) << reply;
    juce::StringArray lines;
    lines.addLines (reply);
    juce::StringArray calls;
    bool inCalls = false;
    for (auto& line : lines)
    {
        if (inCalls)
            calls.add (line);
        inCalls = inCalls || line.startsWith ("calls ");
    }
    return calls;
}

void CustomPageTest::storeLocalList (bool english, const juce::StringArray& names, const std::vector<EffectRecord>& records)
{
    EffectList list (2048);
    for (int i = 0; i < names.size(); ++i)
        list.append (names[i], records[(size_t) i]);
    ASSERT_TRUE (save_local_effect_list (list, local_effect_list_file (english)));
}

bool CustomPageTest::waitForDownloadEnd (tarvo_zdy_set& page, int timeoutMs)
{
    return run_until ([&page]
                      { return ! page.isDownloading.load() && ! page.isThreadRunning(); },
                      timeoutMs);
}
