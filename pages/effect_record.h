#pragma once
#include <juce_core/juce_core.h>
#include <array>
#include <cstdint>
#include <memory>

// A custom preset as the device takes it: 67 effect parameters packed into 98 bytes,
// multi-byte fields little-endian. The microphone part goes to the device alone
// (SendUIParaF10MIC) when the reverb and echo parts are all zero, the whole record
// (SendUIParaF10Setting) otherwise.
struct MicEffectBlock
{
    std::uint8_t bytes[26];
};   // parameters 1-17
struct ReverbEffectBlock
{
    std::uint8_t bytes[40];
};   // parameters 18-46
struct EchoEffectBlock
{
    std::uint8_t bytes[32];
};   // parameters 47-67

struct EffectRecord
{
    static constexpr int size = 98;
    static constexpr int micSize = 26, reverbOffset = 26, reverbSize = 40, echoOffset = 66, echoSize = 32;

    MicEffectBlock mic;
    ReverbEffectBlock reverb;
    EchoEffectBlock echo;

    static EffectRecord zeroed() noexcept;

    std::uint8_t* data() noexcept { return mic.bytes; }
    const std::uint8_t* data() const noexcept { return mic.bytes; }

    bool operator== (const EffectRecord& other) const noexcept;
    bool operator!= (const EffectRecord& other) const noexcept { return ! operator== (other); }
};

static_assert (sizeof (EffectRecord) == EffectRecord::size, "the record is sent as 98 packed bytes");

bool is_reverb_part_empty (ReverbEffectBlock reverb);
bool is_echo_part_empty (EchoEffectBlock echo);

//==============================================================================
// One parameter of the record: its number, its name in the downloaded list, where it lies
// and which values it may take.
struct EffectParameter
{
    enum class Type
    {
        int8,
        uint8,
        int16,
        uint16
    };

    int number;               // 1..67; the local list names it "para" + number
    const char* deviceName;   // the downloaded list's name ("mic:fxVol")
    int offset;
    Type type;
    int minimum, maximum;   // inclusive

    int width() const noexcept { return type == Type::int16 || type == Type::uint16 ? 2 : 1; }
    bool accepts (int value) const noexcept { return value >= minimum && value <= maximum; }

    // The value at the parameter's place (sign- or zero-extended by its type).
    int read (const EffectRecord& record) const noexcept;
    // Stores the low 8 or 16 bits of value at the parameter's place.
    void write (EffectRecord& record, int value) const noexcept;
};

constexpr int effectParameterCount = 67;
constexpr int micParameterCount = 17;   // a preset may carry only these
constexpr int firstEchoParameter = 47;

// The 67 parameters in the order of their numbers.
const std::array<EffectParameter, effectParameterCount>& effect_parameters();

//==============================================================================
// Presets with their display names, in list order, held in a record array of fixed
// capacity that is allocated once: appending and clearing never reallocate it.
class EffectList
{
public:
    explicit EffectList (int capacity);

    int capacity() const noexcept { return recordCapacity; }
    int size() const noexcept { return names.size(); }
    bool isEmpty() const noexcept { return names.isEmpty(); }
    bool isFull() const noexcept { return names.size() >= recordCapacity; }

    const juce::String& name (int index) const { return names.getReference (index); }
    const EffectRecord& record (int index) const { return records[(size_t) index]; }
    const juce::StringArray& allNames() const noexcept { return names; }

    // Forgets the names; the records beyond the names keep their bytes but mean nothing.
    void clearNames() { names.clearQuick(); }
    // False (and nothing added) when the list is full.
    bool append (const juce::String& name, const EffectRecord& record);

    // Exchanges the contents of two lists of the same capacity (no copy, no allocation).
    void swapWith (EffectList& other) noexcept;

private:
    juce::StringArray names;
    std::unique_ptr<EffectRecord[]> records;
    int recordCapacity;

    JUCE_DECLARE_NON_COPYABLE (EffectList)
};
