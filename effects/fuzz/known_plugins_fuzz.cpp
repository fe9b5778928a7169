// libFuzzer target: the stored plug-in list (saved_vst_list.xml, read by the graph page at
// start-up) on arbitrary bytes: read into a known-plug-in list, then written back.
#include "effects/known_plugins.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* messages = juce::MessageManager::getInstance();   // the list's change messages
    juce::ignoreUnused (messages);
    juce::MemoryBlock bytes (data, size);
    if (auto xml = known_plugins_xml (bytes))
    {
        juce::KnownPluginList list;
        list.recreateFromXml (*xml);
        list.createXml();
    }
    return 0;
}
