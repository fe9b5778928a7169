#include "effects/effect_save_rules.h"

namespace effect_save
{
    namespace
    {
        bool isReservedDeviceName (const juce::String& name)
        {
            const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();
            if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
                return true;
            return stem.length() == 4 && (stem.startsWith ("COM") || stem.startsWith ("LPT")) && stem[3] >= '1' && stem[3] <= '9';
        }
    }

    bool isValidName (const juce::String& name)
    {
        if (name.trim().isEmpty() || name == "." || name == "..")
            return false;

        for (auto c : name)
            if (c < 32 || c == 127 || juce::String ("<>:\"/\\|?*").containsChar (c))
                return false;

        return ! isReservedDeviceName (name);
    }

    juce::String relativePath (const juce::String& category, const juce::String& name)
    {
        return category + "/" + name + ".filtergraph";
    }
}
