// libFuzzer: the simulated device's control socket. Any program of the user can connect and
// send bytes; the server takes them as devicesim sends a command (one line, bounded) and the
// simulated device runs it. Every reply starts with "ok" or "error: ".
#include "../control_channel.h"
#include "../sim_commands.h"
#include "../simulated_device.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    std::string command;
    if (! tarvosim::command_line_of (std::string (reinterpret_cast<const char*> (data), size), command))
        return 0;

    auto reply = tarvosim::run_command_line (command);
    if (reply.text.rfind (reply.ok ? "ok" : "error: ", 0) != 0)
        std::abort();

    // Back to the power-on state, nothing pending: each input starts from the same device.
    tarvosim::SimulatedDevice::get().reset();
    return 0;
}
