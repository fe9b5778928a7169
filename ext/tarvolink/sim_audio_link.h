#pragma once
// The simulated device's sound endpoints (ext/simaudio) come from a library of their own,
// libsimaudio.so, loaded on first use: the sound server's client library is then loaded when
// the device first appears (or a devicesim command asks for its signal), never when the
// library is merely bound, just as a real device's endpoints appear only when it is plugged
// in. Without that library every call does nothing and reports failure.
#include <string>

namespace tarvosim::sim_audio
{
    bool connect (const std::string& model);
    void remove();
    bool setFormat (int rate, int channels);
    bool setSignal (const std::string& spec);
}
