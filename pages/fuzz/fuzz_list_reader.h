#pragma once
// Shared by the two list reader targets: the document is parsed and read as the panel reads
// it, and every preset kept must come back unchanged through the local file's writer and reader.
#include "pages/effect_list_file.h"
#include <cstdint>
#include <cstdlib>

inline void check_list_reader (const std::uint8_t* data, size_t size, EffectNames names)
{
    static EffectList list (2048);
    const juce::String suffix ("_ONLINE");

    auto root = parse_xml_document (data, size);
    if (! is_effect_list_root (root.get()))
        return;
    const int kept = names == EffectNames::online ? read_online_effect_list (*root, list, suffix)
                                                  : read_local_effect_list (*root, list, suffix);
    if (kept != list.size() || kept > maxListEntries)
        std::abort();

    for (int i = 0; i < kept; ++i)
    {
        const auto text = effect_entry_to_xml (list.name (i), list.record (i));
        auto element = parse_xml_document (text.toRawUTF8(), text.getNumBytesAsUTF8());
        auto record = EffectRecord::zeroed();
        if (element == nullptr || read_local_effect_entry (element.get(), record) != list.name (i) + import_suffix() || record != list.record (i))
            std::abort();
    }
}
