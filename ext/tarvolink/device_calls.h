#pragma once
// The preset and command calls the simulated device received (SendUIParaF10MIC,
// SendUIParaF10Setting, SetEnv), kept in order so tests and devicesim can see exactly
// what the panel sent.
#include <cstdint>
#include <string>
#include <vector>

namespace tarvosim
{
    struct DeviceCall
    {
        std::string function;              // the exported name that was called
        std::vector<std::uint8_t> bytes;   // what a preset call received
        int code = 0, argument = 0;        // what SetEnv received

        static DeviceCall presetMic (const std::uint8_t* data, int size);
        static DeviceCall preset (const std::uint8_t* data, int size);
        static DeviceCall env (int code, int argument);

        // One line: "SendUIParaF10MIC <hex>", "SendUIParaF10Setting <hex>" or "SetEnv <code> <argument>".
        std::string describe() const;
    };
}
