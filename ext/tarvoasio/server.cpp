// The driver as an in-process server: its class factory, the module's entry points and its
// registration (the class's InprocServer32 key and the driver's key under software\asio).
// The build named tarvoAudioAsio.dll stands for the 32-bit driver: on 64-bit Windows its
// registration lands in the 32-bit view of the registry, as a 32-bit DLL's does.
#include "driver.h"
#include "test_controls.h"
#include <atomic>
#include <cstring>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#define TARVO_ASIO_EXPORT extern "C" __declspec(dllexport)
#define TARVO_ASIO_ENTRY __stdcall
#else
#include "machine_registry.h"
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#define TARVO_ASIO_EXPORT extern "C" __attribute__ ((visibility ("default")))
#define TARVO_ASIO_ENTRY
#endif

namespace tarvo_asio
{
    namespace
    {
        TarvoAsioGuid guid_of (const char* text)
        {
            TarvoAsioGuid g {};
            parse_guid (text, g);
            return g;
        }

        class Factory final : public TarvoAsioClassFactory
        {
        public:
            TarvoAsioResult TARVO_ASIO_METHOD QueryInterface (TarvoAsioRefGuid id, void** object) override
            {
                if (object == nullptr)
                    return (TarvoAsioResult) 0x80004003L;
                if (same_guid (id, unknown_id()) || same_guid (id, class_factory_id()))
                {
                    *object = static_cast<TarvoAsioClassFactory*> (this);
                    return 0;
                }
                *object = nullptr;
                return (TarvoAsioResult) 0x80004002L;
            }
#if defined(_WIN32)
            ULONG TARVO_ASIO_METHOD AddRef() override
            {
                return 2;
            }   // one static factory
            ULONG TARVO_ASIO_METHOD Release() override { return 1; }
            HRESULT TARVO_ASIO_METHOD CreateInstance (IUnknown* outer, REFIID id, void** object) override
#else
            uint32_t AddRef() override
            {
                return 2;
            }
            uint32_t Release() override { return 1; }
            TarvoAsioResult CreateInstance (TarvoAsioUnknown* outer, TarvoAsioRefGuid id, void** object) override
#endif
            {
                if (object == nullptr)
                    return (TarvoAsioResult) 0x80004003L;
                *object = nullptr;
                if (outer != nullptr)
                    return (TarvoAsioResult) 0x80040110L;   // CLASS_E_NOAGGREGATION
                auto* driver = create_driver();
                if (driver == nullptr)
                    return (TarvoAsioResult) 0x8007000EL;   // E_OUTOFMEMORY
                const auto result = driver->QueryInterface (id, object);
                driver->Release();
                return result;
            }
#if defined(_WIN32)
            HRESULT TARVO_ASIO_METHOD LockServer (BOOL lock) override
#else
            TarvoAsioResult LockServer (int32_t lock) override
#endif
            {
                server_lock (lock != 0);
                return 0;
            }
        };

        Factory factory;

        //========================================================================== registration
#if defined(_WIN32)
        std::wstring widen (const std::string& s)
        {
            return std::wstring (s.begin(), s.end());   // our key names are ASCII
        }

#if defined(TARVO_ASIO_32BIT_NAME)
        constexpr REGSAM view = KEY_WOW64_32KEY;
#else
        constexpr REGSAM view = KEY_WOW64_64KEY;
#endif

        std::wstring module_path()
        {
            HMODULE self = nullptr;
            GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                reinterpret_cast<LPCWSTR> (&factory), &self);
            wchar_t path[MAX_PATH * 2] = {};
            GetModuleFileNameW (self, path, (DWORD) (sizeof (path) / sizeof (path[0])));
            return path;
        }

        bool set_value (const std::string& key, const wchar_t* name, const std::wstring& value)
        {
            HKEY hk = nullptr;
            if (RegCreateKeyExW (HKEY_LOCAL_MACHINE, widen (key).c_str(), 0, nullptr, 0, KEY_WRITE | view, nullptr, &hk, nullptr) != ERROR_SUCCESS)
                return false;
            const auto ok = RegSetValueExW (hk, name, 0, REG_SZ, reinterpret_cast<const BYTE*> (value.c_str()),
                                            (DWORD) ((value.size() + 1) * sizeof (wchar_t))) == ERROR_SUCCESS;
            RegCloseKey (hk);
            return ok;
        }

        bool delete_key (const std::string& parent, const std::string& name)
        {
            HKEY hk = nullptr;
            const auto opened = RegOpenKeyExW (HKEY_LOCAL_MACHINE, widen (parent).c_str(), 0, KEY_ALL_ACCESS | view, &hk);
            if (opened == ERROR_FILE_NOT_FOUND)
                return true;
            if (opened != ERROR_SUCCESS)
                return false;
            const auto result = RegDeleteTreeW (hk, widen (name).c_str());
            RegCloseKey (hk);
            return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
        }

        bool register_server()
        {
            const std::string classKey = std::string ("Software\\Classes\\CLSID\\") + TARVO_ASIO_CLASS_ID;
            return set_value (classKey, nullptr, L"tarvoAudioAsio driver") && set_value (classKey + "\\InprocServer32", nullptr, module_path()) && set_value (classKey + "\\InprocServer32", L"ThreadingModel", L"Both") && set_value (std::string ("Software\\ASIO\\") + TARVO_ASIO_NAME, L"CLSID", widen (TARVO_ASIO_CLASS_ID)) && set_value (std::string ("Software\\ASIO\\") + TARVO_ASIO_NAME, L"Description", widen (TARVO_ASIO_NAME));
        }

        bool unregister_server()
        {
            const bool asio = delete_key ("Software\\ASIO", TARVO_ASIO_NAME);
            return delete_key ("Software\\Classes\\CLSID", TARVO_ASIO_CLASS_ID) && asio;
        }
#else
        // The 32-bit view of the machine registry, as 64-bit Windows keeps it.
        std::string in_view (const std::string& key)
        {
#if defined(TARVO_ASIO_32BIT_NAME)
            const std::string classes = "software\\classes\\", software = "software\\";
            if (key.compare (0, classes.size(), classes) == 0)
                return classes + "wow6432node\\" + key.substr (classes.size());
            return software + "wow6432node\\" + key.substr (software.size());
#else
            return key;
#endif
        }

        std::string module_path()
        {
            Dl_info info {};
            if (dladdr (reinterpret_cast<void*> (&factory), &info) == 0 || info.dli_fname == nullptr)
                return {};
            char resolved[PATH_MAX] = {};
            return realpath (info.dli_fname, resolved) != nullptr ? std::string (resolved) : std::string (info.dli_fname);
        }

        bool register_server()
        {
            namespace reg = machine_registry;
            const auto classKey = in_view (std::string ("software\\classes\\clsid\\") + TARVO_ASIO_CLASS_ID);
            const auto asioKey = in_view (std::string ("software\\asio\\") + TARVO_ASIO_NAME);
            const auto path = module_path();
            return ! path.empty() && reg::set_string (classKey, "", "tarvoAudioAsio driver") && reg::set_string (classKey + "\\InprocServer32", "", path) && reg::set_string (classKey + "\\InprocServer32", "ThreadingModel", "Both") && reg::set_string (asioKey, "CLSID", TARVO_ASIO_CLASS_ID) && reg::set_string (asioKey, "Description", TARVO_ASIO_NAME);
        }

        bool unregister_server()
        {
            namespace reg = machine_registry;
            const bool asio = reg::delete_tree (in_view (std::string ("software\\asio\\") + TARVO_ASIO_NAME));
            return reg::delete_tree (in_view (std::string ("software\\classes\\clsid\\") + TARVO_ASIO_CLASS_ID)) && asio;
        }
#endif
    }

    const TarvoAsioGuid& class_id()
    {
        static const auto g = guid_of (TARVO_ASIO_CLASS_ID);
        return g;
    }

    const TarvoAsioGuid& interface_id()
    {
        static const auto g = guid_of (TARVO_ASIO_INTERFACE_ID);
        return g;
    }

    const TarvoAsioGuid& unknown_id()
    {
        static const auto g = guid_of ("{00000000-0000-0000-C000-000000000046}");
        return g;
    }

    const TarvoAsioGuid& class_factory_id()
    {
        static const auto g = guid_of ("{00000001-0000-0000-C000-000000000046}");
        return g;
    }
}

using namespace tarvo_asio;

TARVO_ASIO_EXPORT TarvoAsioResult TARVO_ASIO_ENTRY DllGetClassObject (TarvoAsioRefGuid classId, TarvoAsioRefGuid interfaceId, void** object)
{
    if (object == nullptr)
        return (TarvoAsioResult) 0x80004003L;
    *object = nullptr;
    if (! same_guid (classId, class_id()))
        return (TarvoAsioResult) 0x80040111L;   // CLASS_E_CLASSNOTAVAILABLE
    return factory.QueryInterface (interfaceId, object);
}

TARVO_ASIO_EXPORT TarvoAsioResult TARVO_ASIO_ENTRY DllCanUnloadNow()
{
    return objects_alive() == 0 ? 0 : 1;   // S_OK / S_FALSE
}

TARVO_ASIO_EXPORT TarvoAsioResult TARVO_ASIO_ENTRY DllRegisterServer()
{
    return register_server() ? 0 : (TarvoAsioResult) 0x80040201L;   // SELFREG_E_CLASS
}

TARVO_ASIO_EXPORT TarvoAsioResult TARVO_ASIO_ENTRY DllUnregisterServer()
{
    return unregister_server() ? 0 : (TarvoAsioResult) 0x80040201L;
}
