#pragma once
// Listens on the control socket inside the library, so a running panel's simulated device
// can be driven from outside (devicesim). Only peers of the same user are served.
namespace tarvosim
{
struct ControlServer
{
    static void start();   // once, at the first initHIDCtrl; quietly does nothing if it cannot listen
    static void stop();    // at unload or exit
};
}
