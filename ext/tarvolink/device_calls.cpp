#include "device_calls.h"
#include "simulated_device.h"

namespace tarvosim
{
    DeviceCall DeviceCall::presetMic (const std::uint8_t* data, int size)
    {
        return { "SendUIParaF10MIC", std::vector<std::uint8_t> (data, data + size), 0, 0 };
    }

    DeviceCall DeviceCall::preset (const std::uint8_t* data, int size)
    {
        return { "SendUIParaF10Setting", std::vector<std::uint8_t> (data, data + size), 0, 0 };
    }

    DeviceCall DeviceCall::env (int code, int argument)
    {
        return { "SetEnv", {}, code, argument };
    }

    std::string DeviceCall::describe() const
    {
        if (function == "SetEnv")
            return function + " " + std::to_string (code) + " " + std::to_string (argument);
        return function + " " + to_hex (bytes.data(), (int) bytes.size());
    }
}
