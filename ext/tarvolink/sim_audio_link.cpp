#include "sim_audio_link.h"
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

namespace tarvosim::sim_audio
{
namespace
{
    struct Functions
    {
        int (*connect) (const char*) = nullptr;
        void (*remove)() = nullptr;
        int (*setFormat) (int, int) = nullptr;
        int (*setSignal) (const char*) = nullptr;
    };

    // Beside this library (a test may link to it from another folder, so the link is
    // followed), else where the build made it.
    void* open_endpoints_library()
    {
        Dl_info self {};
        char resolved[PATH_MAX];
        if (dladdr ((void*) &open_endpoints_library, &self) != 0 && self.dli_fname != nullptr
            && realpath (self.dli_fname, resolved) != nullptr)
        {
            std::string path (resolved);
            path = path.substr (0, path.find_last_of ('/') + 1) + "libsimaudio.so";
            if (auto* handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL))
                return handle;
        }
        return dlopen (TARVOLINK_SIMAUDIO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    }

    const Functions& functions()
    {
        static Functions f;
        static std::once_flag loaded;
        std::call_once (loaded, []
        {
            // Kept until the process ends: its threads may outlive any caller.
            if (auto* handle = open_endpoints_library())
            {
                f.connect = (int (*) (const char*)) dlsym (handle, "simaudio_connect");
                f.remove = (void (*)()) dlsym (handle, "simaudio_remove");
                f.setFormat = (int (*) (int, int)) dlsym (handle, "simaudio_set_format");
                f.setSignal = (int (*) (const char*)) dlsym (handle, "simaudio_set_signal");
            }
        });
        return f;
    }
}

bool connect (const std::string& model)
{
    return functions().connect != nullptr && functions().connect (model.c_str()) == 1;
}

void remove()
{
    if (functions().remove != nullptr)
        functions().remove();
}

bool setFormat (int rate, int channels)
{
    return functions().setFormat != nullptr && functions().setFormat (rate, channels) == 1;
}

bool setSignal (const std::string& spec)
{
    return functions().setSignal != nullptr && functions().setSignal (spec.c_str()) == 1;
}
}
