#pragma once
// What the software audio path's tests share: the machine's side (HKEY_LOCAL_MACHINE, the
// Windows folder, a machine of their own on Linux) and our ASIO driver's test controls.
#include <juce_core/juce_core.h>
#include "support/scoped_env.h"
#include <memory>

// A machine of the test's own on Linux (the registry store and "Windows/" in a throw-away
// machine root); on Windows the prefix's own registry, cleaned of the driver's keys at both ends.
class ScopedMachine
{
public:
    ScopedMachine();
    ~ScopedMachine();

    // Writes a string value under HKEY_LOCAL_MACHINE as an installer would; removes a key tree.
    static bool writeString (const juce::String& keyPath, const juce::String& valueName, const juce::String& value);
    static void deleteKey (const juce::String& keyPath);

private:
    juce::File root;
    std::unique_ptr<ScopedEnv> rootVariable;
};

// The driver's test controls in the loaded driver file (the same instance the host loads).
class DriverControls
{
public:
    explicit DriverControls (const juce::File& driverFile);
    bool isLoaded() const { return setSignal != nullptr; }

    int (*setSignal) (const char*) = nullptr;
    void (*setExternalClock) (double) = nullptr;
    int (*capture) (int32_t) = nullptr;
    int32_t (*captured) (float*, float*, int32_t) = nullptr;
    int64_t (*blocks)() = nullptr;
    int64_t (*threadCpuNs)() = nullptr;
    int64_t (*lateBlocks)() = nullptr;

    // Captures that many frames of input and output (interleaved stereo); false on time-out.
    bool captureFrames (int frames, std::vector<float>& input, std::vector<float>& output, int timeoutMs = 10000);

private:
    juce::DynamicLibrary library;
};
