#include "platform/kernel_control.h"
#include "platform/system.h"
#include <windows.h>
#include <setupapi.h>
#include <mmdeviceapi.h>
#include <propsys.h>

namespace platform
{
namespace
{
    // KSCATEGORY_AUDIO {6994AD04-93EF-11D0-A3CC-00A0C9223196}
    const GUID audioCategory = { 0x6994AD04, 0x93EF, 0x11D0, { 0xA3, 0xCC, 0x00, 0xA0, 0xC9, 0x22, 0x31, 0x96 } };
    const CLSID enumeratorClass = { 0xBCDE0395, 0xE52F, 0x467C, { 0x8E, 0x3D, 0xC4, 0x57, 0x92, 0x91, 0x69, 0x2E } };
    const IID enumeratorInterface = { 0xA95664D2, 0x9614, 0x4F35, { 0xA7, 0x46, 0xDE, 0x8D, 0xB6, 0x36, 0x17, 0xE6 } };
    const PROPERTYKEY friendlyNameKey = { { 0xA45C254E, 0xDF1C, 0x4EFD, { 0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0 } }, 14 };
}

struct KernelControl::Impl
{
    HDEVINFO deviceSet = INVALID_HANDLE_VALUE;
    SP_DEVINFO_DATA deviceData {};
    HDEVINFO interfaceSet = INVALID_HANDLE_VALUE;
    SP_DEVICE_INTERFACE_DETAIL_DATA_W* detail = nullptr;
    HANDLE handle = nullptr;

    ~Impl()
    {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE)
            CloseHandle (handle);
        if (detail != nullptr)
            LocalFree (detail);
        if (interfaceSet != INVALID_HANDLE_VALUE)
            SetupDiDestroyDeviceInfoList (interfaceSet);
        if (deviceSet != INVALID_HANDLE_VALUE)
            SetupDiDestroyDeviceInfoList (deviceSet);
    }
};

KernelControl::KernelControl() : impl (std::make_unique<Impl>()) {}
KernelControl::~KernelControl() = default;

bool KernelControl::findDevice (const juce::String& service, juce::String& friendlyName)
{
    auto set = SetupDiGetClassDevsW (&audioCategory, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE)
        return false;

    for (DWORD index = 0;; ++index)
    {
        SP_DEVINFO_DATA data {};
        data.cbSize = sizeof (data);
        if (! SetupDiEnumDeviceInfo (set, index, &data))
            break;

        WCHAR buffer[128] = {};   // 256 bytes
        if (! SetupDiGetDeviceRegistryPropertyW (set, &data, SPDRP_SERVICE, nullptr, (PBYTE) buffer, sizeof (buffer), nullptr))
        {
            debug_output (juce::String (buffer));
            break;
        }

        if (CompareStringW (1033, NORM_IGNORECASE, buffer, -1, service.toWideCharPointer(), -1) == CSTR_EQUAL)
        {
            WCHAR name[256] = {};
            SetupDiGetDeviceRegistryPropertyW (set, &data, SPDRP_FRIENDLYNAME, nullptr, (PBYTE) name, sizeof (name) - sizeof (WCHAR), nullptr);
            friendlyName = juce::String (name);
            if (impl->deviceSet != INVALID_HANDLE_VALUE)
                SetupDiDestroyDeviceInfoList (impl->deviceSet);
            impl->deviceSet = set;
            impl->deviceData = data;
            return true;
        }
    }

    SetupDiDestroyDeviceInfoList (set);
    return false;
}

bool KernelControl::findInterfacePath (juce::String& path)
{
    if (impl->deviceSet == INVALID_HANDLE_VALUE)
        return false;

    DWORD idSize = 0;
    SetupDiGetDeviceInstanceIdW (impl->deviceSet, &impl->deviceData, nullptr, 0, &idSize);
    auto* instanceId = (WCHAR*) LocalAlloc (LPTR, (idSize + 1) * sizeof (WCHAR));
    if (instanceId == nullptr)
    {
        debug_output ("get device info detail 4");
        return false;
    }
    SetupDiGetDeviceInstanceIdW (impl->deviceSet, &impl->deviceData, instanceId, idSize + 1, nullptr);

    auto set = SetupDiGetClassDevsW (&audioCategory, instanceId, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    LocalFree (instanceId);
    if (set == INVALID_HANDLE_VALUE)
        return false;

    SP_DEVICE_INTERFACE_DATA interfaceData {};
    interfaceData.cbSize = sizeof (interfaceData);
    if (! SetupDiEnumDeviceInterfaces (set, nullptr, &audioCategory, 0, &interfaceData))
    {
        debug_output ("get device info detail 9");
        SetupDiDestroyDeviceInfoList (set);
        return false;
    }

    DWORD detailSize = 0;
    SetupDiGetDeviceInterfaceDetailW (set, &interfaceData, nullptr, 0, &detailSize, nullptr);
    auto* detail = (SP_DEVICE_INTERFACE_DETAIL_DATA_W*) LocalAlloc (LPTR, detailSize);
    if (detail == nullptr)
    {
        SetupDiDestroyDeviceInfoList (set);
        return false;
    }
    detail->cbSize = sizeof (SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (! SetupDiGetDeviceInterfaceDetailW (set, &interfaceData, detail, detailSize, nullptr, nullptr))
    {
        LocalFree (detail);
        SetupDiDestroyDeviceInfoList (set);
        return false;
    }

    if (impl->detail != nullptr)
        LocalFree (impl->detail);
    if (impl->interfaceSet != INVALID_HANDLE_VALUE)
        SetupDiDestroyDeviceInfoList (impl->interfaceSet);
    impl->detail = detail;
    impl->interfaceSet = set;
    path = juce::String (detail->DevicePath);
    return true;
}

bool KernelControl::open (const juce::String& path, juce::uint32& lastError)
{
    close();
    auto h = CreateFileW (path.toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (h == INVALID_HANDLE_VALUE)
    {
        lastError = (juce::uint32) GetLastError();
        return false;
    }
    impl->handle = h;
    return true;
}

bool KernelControl::isOpen() const
{
    return impl->handle != nullptr && impl->handle != INVALID_HANDLE_VALUE;
}

void KernelControl::close()
{
    if (isOpen())
        CloseHandle (impl->handle);
    impl->handle = nullptr;
}

bool KernelControl::exchange (juce::uint32 code, const void* in, size_t inSize, void* out, size_t outSize)
{
    if (! isOpen())
        return false;

    OVERLAPPED overlapped {};
    overlapped.hEvent = CreateEventW (nullptr, TRUE, FALSE, nullptr);
    if (overlapped.hEvent == nullptr)
        return false;

    DWORD returned = 0;
    auto ok = DeviceIoControl (impl->handle, code, const_cast<void*> (in), (DWORD) inSize, out, (DWORD) outSize, &returned, &overlapped);
    if (! ok && GetLastError() == ERROR_IO_PENDING)
        ok = GetOverlappedResult (impl->handle, &overlapped, &returned, TRUE);
    CloseHandle (overlapped.hEvent);
    return ok != FALSE;
}

juce::StringArray render_endpoint_names (int maxPerState)
{
    juce::StringArray names;
    IMMDeviceEnumerator* enumerator = nullptr;
    if (FAILED (CoCreateInstance (enumeratorClass, nullptr, CLSCTX_ALL, enumeratorInterface, (void**) &enumerator)))
        return names;

    for (auto state : { (DWORD) DEVICE_STATE_ACTIVE, (DWORD) DEVICE_STATE_DISABLED })
    {
        IMMDeviceCollection* devices = nullptr;
        if (FAILED (enumerator->EnumAudioEndpoints (eRender, state, &devices)))
            continue;

        UINT count = 0;
        devices->GetCount (&count);
        for (UINT i = 0; i < count && (int) i < maxPerState; ++i)
        {
            IMMDevice* device = nullptr;
            if (FAILED (devices->Item (i, &device)))
                continue;
            IPropertyStore* properties = nullptr;
            if (SUCCEEDED (device->OpenPropertyStore (STGM_READ, &properties)))
            {
                PROPVARIANT value;
                PropVariantInit (&value);
                if (SUCCEEDED (properties->GetValue (friendlyNameKey, &value)) && value.vt == VT_LPWSTR)
                    names.add (juce::String (value.pwszVal));
                PropVariantClear (&value);
                properties->Release();
            }
            device->Release();
        }
        devices->Release();
    }
    enumerator->Release();
    return names;
}
}
