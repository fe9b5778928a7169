#include "control_channel.h"
#include <cstdlib>
#include <string>

namespace tarvosim
{
    bool command_line_of (const std::string& received, std::string& line)
    {
        if (received.size() > maxCommandBytes)
            return false;
        line = received.substr (0, received.find ('\n'));
        return true;
    }
}

#if defined(_WIN32)
namespace tarvosim
{
std::string control_socket_path() { return {}; }   // no out-of-process control on Windows
}
#else
#include "runtime_folder.h"
#include <unistd.h>

namespace tarvosim
{
std::string control_socket_path()
{
    if (auto* env = std::getenv ("DESKPANEL_SIM_SOCKET"); env != nullptr && *env != 0)
        return std::string (env) == "off" ? std::string() : std::string (env);

    auto folder = simruntime::private_runtime_folder();
    if (folder.empty())
        return {};
    return folder + "/deskpanel-devicesim-" + std::to_string ((unsigned) getuid()) + ".sock";
}
}
#endif
