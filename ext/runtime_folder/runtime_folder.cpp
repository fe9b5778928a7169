#include "runtime_folder.h"
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace simruntime
{
namespace
{
    bool ownedAndClosed (const std::string& path, bool followLink)
    {
        struct stat st {};
        if ((followLink ? stat (path.c_str(), &st) : lstat (path.c_str(), &st)) != 0)
            return false;
        return S_ISDIR (st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
    }

    std::string madeOrOwn (const std::string& path)
    {
        if (mkdir (path.c_str(), 0700) != 0 && errno != EEXIST)
            return {};
        return ownedAndClosed (path, false) ? path : std::string();
    }

    std::string absoluteVariable (const char* name)
    {
        auto* value = std::getenv (name);
        return value != nullptr && value[0] == '/' ? std::string (value) : std::string();
    }
}

std::string private_runtime_folder()
{
    auto runtime = absoluteVariable ("XDG_RUNTIME_DIR");
    if (! runtime.empty() && ownedAndClosed (runtime, true))
        return runtime;

    auto temp = absoluteVariable ("TMPDIR");
    auto made = madeOrOwn ((temp.empty() ? std::string ("/tmp") : temp) + "/deskpanel-" + std::to_string ((unsigned) getuid()));
    if (! made.empty())
        return made;

    auto home = absoluteVariable ("HOME");
    return home.empty() ? std::string() : madeOrOwn (home + "/.deskpanel-runtime");
}
}
