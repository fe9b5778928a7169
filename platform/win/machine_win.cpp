#include "platform/machine.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

namespace platform
{
    namespace
    {
        struct OpenKey
        {
            OpenKey (HKEY root, const juce::String& path)
            {
                if (RegOpenKeyExW (root, path.toWideCharPointer(), 0, KEY_READ, &key) != ERROR_SUCCESS)
                    key = nullptr;
            }
            ~OpenKey()
            {
                if (key != nullptr)
                    RegCloseKey (key);
            }
            HKEY key = nullptr;
        };

        bool read_string (HKEY root, const juce::String& keyPath, const juce::String& valueName, juce::String& value)
        {
            OpenKey k (root, keyPath);
            if (k.key == nullptr)
                return false;
            wchar_t buffer[1024] = {};
            DWORD type = 0, size = sizeof (buffer) - sizeof (wchar_t);
            if (RegQueryValueExW (k.key, valueName.isEmpty() ? nullptr : valueName.toWideCharPointer(), nullptr, &type,
                                  reinterpret_cast<LPBYTE> (buffer), &size) != ERROR_SUCCESS ||
                (type != REG_SZ && type != REG_EXPAND_SZ))
                return false;
            value = juce::String (buffer);
            return true;
        }
    }

    bool system_says_administrator()
    {
        // IsUserAnAdmin, which shell32 exports by ordinal only on older systems.
        using IsUserAnAdmin = BOOL (WINAPI*)();
        auto shell = LoadLibraryW (L"shell32.dll");
        auto test = shell != nullptr ? reinterpret_cast<IsUserAnAdmin> (reinterpret_cast<void*> (GetProcAddress (shell, MAKEINTRESOURCEA (680))))
                                     : nullptr;
        return test != nullptr && test() != FALSE;
    }

    juce::StringArray machine_subkeys (const juce::String& keyPath)
    {
        juce::StringArray names;
        OpenKey k (HKEY_LOCAL_MACHINE, keyPath);
        if (k.key == nullptr)
            return names;
        for (DWORD index = 0;; ++index)
        {
            wchar_t name[257] = {};
            DWORD length = 257;
            if (RegEnumKeyExW (k.key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            names.add (juce::String (name));
        }
        return names;
    }

    bool machine_string (const juce::String& keyPath, const juce::String& valueName, juce::String& value)
    {
        return read_string (HKEY_LOCAL_MACHINE, keyPath, valueName, value);
    }

    juce::String class_server_file (const juce::String& classId)
    {
        juce::String path;
        read_string (HKEY_CLASSES_ROOT, "CLSID\\" + classId + "\\InprocServer32", {}, path);
        return path;
    }

    void* create_inprocess_object (const juce::String& classId, const juce::String& interfaceId)
    {
        // The message thread is COM-ready already; any other thread is made so here (a second
        // call on a thread only counts up).
        CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED);
        CLSID classGuid {};
        IID interfaceGuid {};
        if (CLSIDFromString (const_cast<LPOLESTR> (classId.toWideCharPointer()), &classGuid) != NOERROR || IIDFromString (const_cast<LPOLESTR> (interfaceId.toWideCharPointer()), &interfaceGuid) != S_OK)
            return nullptr;
        void* object = nullptr;
        if (CoCreateInstance (classGuid, nullptr, CLSCTX_INPROC_SERVER, interfaceGuid, &object) != S_OK)
            return nullptr;
        return object;
    }

    juce::File windows_folder()
    {
        return juce::File::getSpecialLocation (juce::File::windowsSystemDirectory).getParentDirectory();
    }

    int run_system_tool (const juce::String& tool, const juce::String& parameters)
    {
        SHELLEXECUTEINFOW info {};
        info.cbSize = sizeof (info);
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpFile = tool.toWideCharPointer();
        info.lpParameters = parameters.toWideCharPointer();
        info.nShow = SW_SHOW;
        if (! ShellExecuteExW (&info) || info.hProcess == nullptr)
            return -1;
        WaitForSingleObject (info.hProcess, INFINITE);
        DWORD code = (DWORD) -1;
        GetExitCodeProcess (info.hProcess, &code);
        CloseHandle (info.hProcess);
        return (int) code;
    }
}
