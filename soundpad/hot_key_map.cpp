#include "soundpad/hot_key_map.h"

HotKeyCode HotKeyMap::firstCodeFor (const juce::String& name) const
{
    for (Iterator i (*this); i.next();)
        if (i.getValue() == name)
            return i.getKey();
    return 0;
}

juce::Array<std::pair<HotKeyCode, juce::String>> HotKeyMap::entries() const
{
    juce::Array<std::pair<HotKeyCode, juce::String>> result;
    for (Iterator i (*this); i.next();)
        result.add ({ i.getKey(), i.getValue() });
    return result;
}
