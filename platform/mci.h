#pragma once

// Windows multimedia MCI, as far as the panel uses it: stopping and closing a device id.
namespace platform
{
    inline constexpr unsigned mciClose = 0x0804, mciStop = 0x0808;
    inline constexpr unsigned mciNotify = 0x1, mciWait = 0x2;

    // mciSendCommandW (deviceId, command, flags, a generic parameter block); its result.
    // Linux has no MCI: nothing is sent and the answer is 0.
    unsigned mci_send_command (int deviceId, unsigned command, unsigned flags);
}
