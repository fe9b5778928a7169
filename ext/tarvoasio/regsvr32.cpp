// regsvr32 for the Linux build: registers or unregisters an in-process server library the
// way Windows' tool does, so the panel's driver repair runs the same steps on both builds.
//   regsvr32 [/u] [/s] [/i] <library>
// Exit codes as Windows': 0 done, 1 bad arguments, 3 the library does not load, 4 it lacks
// the entry point, 5 the entry point failed. /s keeps it quiet.
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <strings.h>

int main (int argc, char** argv)
{
    bool unregister = false, silent = false, gotPath = false;
    std::string path;
    for (int i = 1; i < argc; ++i)
    {
        const char* arg = argv[i];
        if ((arg[0] == '/' || arg[0] == '-') && std::strlen (arg) == 2)
        {
            const char flag = (char) (arg[1] | 0x20);
            if (flag == 'u')
                unregister = true;
            else if (flag == 's')
                silent = true;
            else if (flag != 'i')
                return 1;
        }
        else if (! gotPath)
        {
            path = arg;
            gotPath = true;
        }
        else
        {
            return 1;
        }
    }
    if (! gotPath)
    {
        if (! silent)
            std::fprintf (stderr, "usage: regsvr32 [/u] [/s] <library>\n");
        return 1;
    }

    const auto report = [&] (const std::string& text, int code)
    {
        if (! silent)
            std::fprintf (code == 0 ? stdout : stderr, "%s\n", text.c_str());
        return code;
    };

    // A bare name would be searched for along the library path; Windows looks beside us first.
    const auto file = path.find ('/') == std::string::npos ? "./" + path : path;
    void* library = path.empty() ? nullptr : dlopen (file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return report ("The module \"" + path + "\" failed to load.", 3);

    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    using Entry = int (*)();
    auto entry = (Entry) dlsym (library, entryName);
    if (entry == nullptr)
        return report ("The module \"" + path + "\" was loaded but the entry-point " + entryName + " was not found.", 4);

    const int result = entry();
    if (result < 0)
    {
        char code[16];
        std::snprintf (code, sizeof (code), "0x%08x", (unsigned) result);
        return report (std::string ("The call to ") + entryName + " failed with error code " + code + ".", 5);
    }
    return report (std::string (entryName) + " in " + path + " succeeded.", 0);
}
