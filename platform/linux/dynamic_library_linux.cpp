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
    auto path = folder.getChildFile (nativeName (windowsName)).getFullPathName();
    handle = dlopen (path.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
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
