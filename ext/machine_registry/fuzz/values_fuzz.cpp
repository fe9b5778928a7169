// Any bytes as a key's stored values: the readers take them apart without harm, and a value
// written back is read back as written.
#include "machine_registry.h"
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const std::string root = []
    {
        char folder[] = "/tmp/machine-registry-fuzz.XXXXXX";
        const std::string made = mkdtemp (folder) != nullptr ? folder : "/tmp";
        setenv ("DESKPANEL_MACHINE_ROOT", made.c_str(), 1);
        return made;
    }();
    const std::string key = "software\\asio\\fuzzed";
    machine_registry::delete_tree (key);
    if (! machine_registry::set_string (key, "", "x"))
        return 0;
    {
        std::ofstream out (root + "/registry/software/asio/fuzzed/values", std::ios::binary | std::ios::trunc);
        out.write (reinterpret_cast<const char*> (data), (std::streamsize) size);
    }
    std::string value;
    for (const auto* name : { "", "clsid", "CLSID", "description" })
        machine_registry::get_string (key, name, value);
    machine_registry::subkeys ("software\\asio");
    if (machine_registry::set_string (key, "description", "tarvoAudioAsio")
        && (! machine_registry::get_string (key, "Description", value) || value != "tarvoAudioAsio"))
        std::abort();
    return 0;
}
