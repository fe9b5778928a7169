#include "support/soft_audio_test_support.h"
#include "support/program_folder.h"
#include "tarvo_asio.h"

#if JUCE_WINDOWS
#include <windows.h>
#else
#include "machine_registry.h"
#endif

ScopedMachine::ScopedMachine()
{
#if JUCE_WINDOWS
    deleteKey (juce::String ("software\\asio\\") + TARVO_ASIO_NAME);
    deleteKey (juce::String ("software\\classes\\clsid\\") + TARVO_ASIO_CLASS_ID);
#else
    root = juce::File::createTempFile ("deskpanel-machine");
    root.createDirectory();
    rootVariable = std::make_unique<ScopedEnv> ("DESKPANEL_MACHINE_ROOT", root.getFullPathName().toRawUTF8());
#endif
}

ScopedMachine::~ScopedMachine()
{
#if JUCE_WINDOWS
    deleteKey (juce::String ("software\\asio\\") + TARVO_ASIO_NAME);
    deleteKey (juce::String ("software\\classes\\clsid\\") + TARVO_ASIO_CLASS_ID);
#else
    rootVariable.reset();
    root.deleteRecursively();
#endif
}

bool ScopedMachine::writeString (const juce::String& keyPath, const juce::String& valueName, const juce::String& value)
{
#if JUCE_WINDOWS
    HKEY key = nullptr;
    if (RegCreateKeyExW (HKEY_LOCAL_MACHINE, keyPath.toWideCharPointer(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const auto ok = RegSetValueExW (key, valueName.isEmpty() ? nullptr : valueName.toWideCharPointer(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*> (value.toWideCharPointer()),
                                    (DWORD) ((value.length() + 1) * sizeof (wchar_t))) == ERROR_SUCCESS;
    RegCloseKey (key);
    return ok;
#else
    return machine_registry::set_string (keyPath.toStdString(), valueName.toStdString(), value.toStdString());
#endif
}

void ScopedMachine::deleteKey (const juce::String& keyPath)
{
#if JUCE_WINDOWS
    RegDeleteTreeW (HKEY_LOCAL_MACHINE, keyPath.toWideCharPointer());
#else
    machine_registry::delete_tree (keyPath.toStdString());
#endif
}

DriverControls::DriverControls (const juce::File& driverFile)
{
    if (! library.open (driverFile.getFullPathName()))
        return;
    setSignal = (decltype (setSignal)) library.getFunction ("tarvo_asio_set_signal");
    setExternalClock = (decltype (setExternalClock)) library.getFunction ("tarvo_asio_set_external_clock");
    capture = (decltype (capture)) library.getFunction ("tarvo_asio_capture");
    captured = (decltype (captured)) library.getFunction ("tarvo_asio_captured");
    blocks = (decltype (blocks)) library.getFunction ("tarvo_asio_blocks");
    threadCpuNs = (decltype (threadCpuNs)) library.getFunction ("tarvo_asio_thread_cpu_ns");
    lateBlocks = (decltype (lateBlocks)) library.getFunction ("tarvo_asio_late_blocks");
}

bool DriverControls::captureFrames (int frames, std::vector<float>& input, std::vector<float>& output, int timeoutMs)
{
    input.assign ((size_t) frames * 2, 0.0f);
    output.assign ((size_t) frames * 2, 0.0f);
    if (capture == nullptr || capture (frames) == 0)
        return false;
    return run_until ([&]
                      { return captured (input.data(), output.data(), frames) == frames; },
                      timeoutMs);
}
