#include "platform/machine.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "machine_registry.h"
#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform
{
    // COM's binary contract for in-process servers, as a library built for Linux keeps it. Not
    // in an unnamed namespace: the compiler would then know of no class implementing them and
    // call the pure functions themselves.
    namespace com
    {
        struct Guid
        {
            uint32_t Data1;
            uint16_t Data2, Data3;
            uint8_t Data4[8];
        };

        struct Unknown
        {
            virtual int32_t QueryInterface (const Guid&, void**) = 0;
            virtual uint32_t AddRef() = 0;
            virtual uint32_t Release() = 0;
        };

        struct ClassFactory : Unknown
        {
            virtual int32_t CreateInstance (Unknown* outer, const Guid&, void**) = 0;
            virtual int32_t LockServer (int32_t) = 0;
        };
    }

    namespace
    {
        using com::ClassFactory;
        using com::Guid;

        bool parse_guid (const juce::String& text, Guid& guid)
        {
            unsigned int d1, d2, d3, b[8];
            if (std::sscanf (text.toRawUTF8(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3, &b[0], &b[1], &b[2],
                             &b[3], &b[4], &b[5], &b[6], &b[7]) != 11)
                return false;
            guid.Data1 = d1;
            guid.Data2 = (uint16_t) d2;
            guid.Data3 = (uint16_t) d3;
            for (int i = 0; i < 8; ++i)
                guid.Data4[i] = (uint8_t) b[i];
            return true;
        }

        std::string key_text (const juce::String& keyPath)
        {
            return keyPath.toStdString();
        }
    }

    bool system_says_administrator()
    {
        return geteuid() == 0;
    }

    juce::StringArray machine_subkeys (const juce::String& keyPath)
    {
        juce::StringArray names;
        for (const auto& name : machine_registry::subkeys (key_text (keyPath)))
            if (name.size() <= 256)
                names.add (juce::String::fromUTF8 (name.c_str()));
        return names;
    }

    bool machine_string (const juce::String& keyPath, const juce::String& valueName, juce::String& value)
    {
        std::string stored;
        if (! machine_registry::get_string (key_text (keyPath), valueName.toStdString(), stored))
            return false;
        value = juce::String::fromUTF8 (stored.c_str());
        return true;
    }

    juce::String class_server_file (const juce::String& classId)
    {
        juce::String path;
        machine_string ("software\\classes\\clsid\\" + classId + "\\InprocServer32", {}, path);
        return path;
    }

    void* create_inprocess_object (const juce::String& classId, const juce::String& interfaceId)
    {
        Guid classGuid {}, interfaceGuid {}, factoryGuid {};
        if (! parse_guid (classId, classGuid) || ! parse_guid (interfaceId, interfaceGuid) || ! parse_guid ("{00000001-0000-0000-C000-000000000046}", factoryGuid))
            return nullptr;

        // The loader would hand back a library still loaded under that name although its file
        // is gone; Windows cannot load a missing file, so neither do we.
        const auto file = class_server_file (classId);
        if (file.isEmpty() || ! juce::File::isAbsolutePath (file) || ! juce::File (file).existsAsFile())
            return nullptr;
        auto* library = dlopen (file.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);   // kept loaded, as COM keeps it
        if (library == nullptr)
            return nullptr;
        using GetClassObject = int32_t (*) (const Guid&, const Guid&, void**);
        auto getClassObject = (GetClassObject) dlsym (library, "DllGetClassObject");
        if (getClassObject == nullptr)
            return nullptr;

        void* factory = nullptr;
        if (getClassObject (classGuid, factoryGuid, &factory) != 0 || factory == nullptr)
            return nullptr;
        void* object = nullptr;
        const auto made = static_cast<ClassFactory*> (factory)->CreateInstance (nullptr, interfaceGuid, &object);
        static_cast<ClassFactory*> (factory)->Release();
        return made == 0 ? object : nullptr;
    }

    juce::File windows_folder()
    {
        return juce::File (juce::String::fromUTF8 (machine_registry::machine_root().c_str())).getChildFile ("Windows");
    }

    int run_system_tool (const juce::String& tool, const juce::String& parameters)
    {
        const auto name = tool.endsWithIgnoreCase (".exe") ? tool.dropLastCharacters (4) : tool;
        const auto program = program_folder().getChildFile (name).getFullPathName();

        std::vector<std::string> storage { program.toStdString() };
        for (const auto& a : split_command_line (parameters))
            storage.push_back (a.toStdString());
        std::vector<char*> argv;
        for (auto& s : storage)
            argv.push_back (s.data());
        argv.push_back (nullptr);

        pid_t child = 0;
        if (posix_spawn (&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        int status = 0;
        while (waitpid (child, &status, 0) < 0)
            if (errno != EINTR)
                return -1;
        return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    }
}
