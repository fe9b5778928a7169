#include "platform/dynamic_library.h"
#include <dlfcn.h>

namespace platform
{
DynamicLibrary::~DynamicLibrary() = default;

juce::String DynamicLibrary::nativeName (const juce::String& windowsName)
{
    auto base = windowsName.endsWithIgnoreCase (".dll") ? windowsName.dropLastCharacters (4) : windowsName;
    return "lib" + base + ".so";
}

bool DynamicLibrary::open (const juce::File& folder, const juce::String& windowsName)
{
    close();
    auto file = folder.getChildFile (nativeName (windowsName));
    handle = dlopen (file.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    // The codes Windows' loader gives for the same outcomes: ERROR_MOD_NOT_FOUND, ERROR_BAD_EXE_FORMAT.
    loadError = handle != nullptr ? 0u : (file.existsAsFile() ? 0xC1u : 0x7Eu);
    return handle != nullptr;
}

void DynamicLibrary::close()
{
    if (handle != nullptr)
        dlclose (handle);
    handle = nullptr;
}

void* DynamicLibrary::find (const char* functionName) const
{
    return handle != nullptr ? dlsym (handle, functionName) : nullptr;
}
}
