#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// The device's 27 current settings, exchanged whole with the device control library
// (SendUIPara / getUIPara). Field order is the byte order of the block.
struct DeviceParameterBlock
{
    static constexpr int size = 27;

    std::uint8_t soundMode;         // 0  0 Preset, 1 game, 2 Broadcast, 3 Conference, 4 sing, 5 Custom
    std::uint8_t eqLevel1;          // 1  0..15
    std::uint8_t eqLevel2;          // 2  0..15
    std::uint8_t levels[4];         // 3..6  0..8; the main page's sliders 1..4 edit bytes 3, 4, 6, 5
    std::uint8_t duckLevel;         // 7  0 off, 1..3
    std::uint8_t noiseReduction;    // 8  0 off, 6, 14
    std::uint8_t reserved9;         // 9  what the device reports
    std::uint8_t customSwitch2;     // 10 on/off pair 2 of the custom preset page
    std::uint8_t hardwareMode;      // 11 1 the device works by itself, 0 software mode
    std::uint8_t switch12;          // 12 on/off pair of the main page
    std::uint8_t switch13;          // 13 on/off pair of the main page
    std::uint8_t aiNoiseReduction;  // 14 0 off, 1, 3
    std::uint8_t headSwitch;        // 15 wireless head on/off
    std::uint8_t ledMode;           // 16 0 off, 1 on, 2 Breath, 3 Cycle
    std::uint8_t ledColour;         // 17 1..8
    std::uint8_t ledColourMask;     // 18 one bit per colour (Breath mode)
    std::uint8_t ledBrightness;     // 19 0..7
    std::uint8_t customSwitch1;     // 20 on/off pair 1 of the custom preset page
    std::uint8_t eqPreset;          // 21 0..10
    std::uint8_t batteryRaw;        // 22 battery value; the level is this value + 200
    std::uint8_t reserved23;        // 23 what the device reports
    std::uint8_t headState;         // 24 0 close, 1 work, 2 pair
    std::uint8_t mainState;         // 25 1 connected, 2 pair
    std::uint8_t pairedOnline;      // 26 the paired wireless unit is online

    // Byte positions, for code that works on the block as bytes.
    enum Byte
    {
        soundModeByte = 0, eqLevel1Byte = 1, eqLevel2Byte = 2, levelsByte = 3, duckLevelByte = 7,
        noiseReductionByte = 8, customSwitch2Byte = 10, hardwareModeByte = 11, switch12Byte = 12,
        switch13Byte = 13, aiNoiseReductionByte = 14, headSwitchByte = 15, ledModeByte = 16,
        ledColourByte = 17, ledColourMaskByte = 18, ledBrightnessByte = 19, customSwitch1Byte = 20,
        eqPresetByte = 21, batteryRawByte = 22, headStateByte = 24, mainStateByte = 25, pairedOnlineByte = 26
    };

    // The block before anything is known of the device: bytes 17, 18 and 24 are 1.
    static DeviceParameterBlock initial() noexcept
    {
        auto b = zeroed();
        b.ledColour = 1;
        b.ledColourMask = 1;
        b.headState = 1;
        return b;
    }

    static DeviceParameterBlock zeroed() noexcept
    {
        DeviceParameterBlock b;
        std::memset (&b, 0, sizeof (b));
        return b;
    }

    std::uint8_t* data() noexcept             { return reinterpret_cast<std::uint8_t*> (this); }
    const std::uint8_t* data() const noexcept { return reinterpret_cast<const std::uint8_t*> (this); }

    std::uint8_t& operator[] (int index) noexcept       { return data()[index]; }
    std::uint8_t operator[] (int index) const noexcept  { return data()[index]; }

    bool operator== (const DeviceParameterBlock& other) const noexcept { return std::memcmp (data(), other.data(), size) == 0; }
    bool operator!= (const DeviceParameterBlock& other) const noexcept { return ! operator== (other); }
};

static_assert (sizeof (DeviceParameterBlock) == DeviceParameterBlock::size, "the block is exchanged as 27 bytes");
static_assert (offsetof (DeviceParameterBlock, pairedOnline) == DeviceParameterBlock::pairedOnlineByte, "field order is byte order");
