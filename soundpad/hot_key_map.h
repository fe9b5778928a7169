#pragma once
#include "soundpad/hot_key_code.h"

// The slot of a code is |code| mod the number of slots, taken in 64 bits so that the most
// negative code has a slot too. (JUCE's default hash reads a negative code as unsigned,
// which would change where it sits, and so the order of the hot-key file.)
struct HotKeySlotHash
{
    int generateHash (int code, int upperLimit) const noexcept
    {
        auto magnitude = code < 0 ? -(juce::int64) code : (juce::int64) code;
        return (int) (magnitude % upperLimit);
    }
};

// The pad's map from hot key to sound name, with JUCE's HashMap behaviour: 101 slots to
// start, a new code at the head of its slot's chain, the slots doubled past 1.5 entries a
// slot; iteration runs over the slots upward and each chain from its head. That order
// decides which key a sound button shows and the order of the hot-key file.
class HotKeyMap : public juce::HashMap<int, juce::String, HotKeySlotHash>
{
public:
    static constexpr int initialSlots = 101;

    HotKeyMap() : juce::HashMap<int, juce::String, HotKeySlotHash> (initialSlots) {}

    // The first code in iteration order bound to exactly this name (case-sensitive), or 0.
    HotKeyCode firstCodeFor (const juce::String& name) const;

    // Every (code, name) pair in iteration order.
    juce::Array<std::pair<HotKeyCode, juce::String>> entries() const;
};
