#pragma once
#include <juce_core/juce_core.h>

namespace platform
{
    // Run-time loading of a library by its Windows name ("tarvolink.dll"): the Windows
    // build loads that file, the Linux build its native counterpart ("libtarvolink.so").
    class DynamicLibrary
    {
    public:
        DynamicLibrary() = default;
        ~DynamicLibrary();   // does not unload: the libraries stay until the process ends

        // Loads from a folder (usually the program folder); false when it cannot be loaded.
        bool open (const juce::File& folder, const juce::String& windowsName);
        void close();        // unloads now (used where a library is freed after use)

        bool isOpen() const noexcept { return handle != nullptr; }
        void* find (const char* functionName) const;

        // The module handle (null when not loaded), as LoadLibraryW returned it.
        void* nativeHandle() const noexcept { return handle; }

        // The loader's error code right after the last open (GetLastError; on Linux the
        // Windows code of the same failure: 0x7E no such file, 0xC1 not a loadable library, 0 loaded).
        juce::uint32 lastLoadError() const noexcept { return loadError; }

        // The file the library has on this build.
        static juce::String nativeName (const juce::String& windowsName);

    private:
        void* handle = nullptr;
        juce::uint32 loadError = 0;
        JUCE_DECLARE_NON_COPYABLE (DynamicLibrary)
    };
}
