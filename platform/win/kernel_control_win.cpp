#include "platform/kernel_control.h"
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

    class WindowsKernelDriver : public KernelDriverCalls
    {
    public:
        ~WindowsKernelDriver() override
        {
            closeFile();
            releaseInterface();
            destroyClassDevices();
        }

        bool getClassDevices() override
        {
            destroyClassDevices();
            deviceSet = SetupDiGetClassDevsW (&audioCategory, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
            return deviceSet != INVALID_HANDLE_VALUE;
        }

        void destroyClassDevices() override
        {
            if (deviceSet != INVALID_HANDLE_VALUE)
                SetupDiDestroyDeviceInfoList (deviceSet);
            deviceSet = INVALID_HANDLE_VALUE;
            enumerated = -1;
        }

        bool enumDevice (int index) override
        {
            if (deviceSet == INVALID_HANDLE_VALUE)
                return false;
            SP_DEVINFO_DATA data {};
            data.cbSize = sizeof (data);
            if (! SetupDiEnumDeviceInfo (deviceSet, (DWORD) index, &data))
                return false;
            deviceData = data;
            enumerated = index;
            return true;
        }

        bool deviceProperty (int index, Property property, void* buffer, int bufferBytes) override
        {
            if (! select (index))
                return false;
            return SetupDiGetDeviceRegistryPropertyW (deviceSet, &deviceData,
                                                      property == Property::service ? SPDRP_SERVICE : SPDRP_FRIENDLYNAME,
                                                      nullptr, (PBYTE) buffer, (DWORD) bufferBytes, nullptr) != FALSE;
        }

        bool equalIgnoringCase (const juce::String& a, const juce::String& b) override
        {
            return CompareStringW (1033, NORM_IGNORECASE, a.toWideCharPointer(), -1, b.toWideCharPointer(), -1) == CSTR_EQUAL;
        }

        InterfaceResult interfacePath (int index, juce::String& path) override
        {
            if (! select (index))
                return InterfaceResult::failed;

            DWORD idSize = 0;
            SetupDiGetDeviceInstanceIdW (deviceSet, &deviceData, nullptr, 0, &idSize);
            auto* instanceId = (WCHAR*) LocalAlloc (LPTR, (idSize + 1) * sizeof (WCHAR));
            if (instanceId == nullptr)
                return InterfaceResult::noMemory;
            SetupDiGetDeviceInstanceIdW (deviceSet, &deviceData, instanceId, idSize + 1, nullptr);

            auto set = SetupDiGetClassDevsW (&audioCategory, instanceId, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
            LocalFree (instanceId);
            if (set == INVALID_HANDLE_VALUE)
                return InterfaceResult::failed;

            SP_DEVICE_INTERFACE_DATA interfaceData {};
            interfaceData.cbSize = sizeof (interfaceData);
            if (! SetupDiEnumDeviceInterfaces (set, nullptr, &audioCategory, 0, &interfaceData))
            {
                SetupDiDestroyDeviceInfoList (set);
                return InterfaceResult::noInterface;
            }

            DWORD detailSize = 0;
            SetupDiGetDeviceInterfaceDetailW (set, &interfaceData, nullptr, 0, &detailSize, nullptr);
            auto* found = detailSize >= sizeof (SP_DEVICE_INTERFACE_DETAIL_DATA_W)
                              ? (SP_DEVICE_INTERFACE_DETAIL_DATA_W*) LocalAlloc (LPTR, detailSize)
                              : nullptr;
            if (found == nullptr)
            {
                SetupDiDestroyDeviceInfoList (set);
                return InterfaceResult::failed;
            }
            found->cbSize = sizeof (SP_DEVICE_INTERFACE_DETAIL_DATA_W);
            if (! SetupDiGetDeviceInterfaceDetailW (set, &interfaceData, found, detailSize, nullptr, nullptr))
            {
                LocalFree (found);
                SetupDiDestroyDeviceInfoList (set);
                return InterfaceResult::failed;
            }

            releaseInterface();
            detail = found;
            interfaceSet = set;
            path = juce::String (detail->DevicePath);
            return InterfaceResult::found;
        }

        bool createFile (const juce::String& path, juce::uint32& lastError) override
        {
            closeFile();
            auto h = CreateFileW (path.toWideCharPointer(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
            if (h == INVALID_HANDLE_VALUE)
            {
                lastError = (juce::uint32) GetLastError();
                return false;
            }
            handle = h;
            return true;
        }

        bool isFileOpen() const override
        {
            return handle != nullptr && handle != INVALID_HANDLE_VALUE;
        }

        void closeFile() override
        {
            if (isFileOpen())
                CloseHandle (handle);
            handle = nullptr;
        }

        bool deviceIoControl (juce::uint32 code, const void* in, int inSize, void* out, int outSize) override
        {
            if (! isFileOpen())
                return false;

            OVERLAPPED overlapped {};
            overlapped.hEvent = CreateEventW (nullptr, TRUE, FALSE, nullptr);
            if (overlapped.hEvent == nullptr)
                return false;

            DWORD returned = 0;
            auto ok = DeviceIoControl (handle, code, const_cast<void*> (in), (DWORD) inSize, out, (DWORD) outSize, &returned, &overlapped);
            if (! ok && GetLastError() == ERROR_IO_PENDING)
                ok = GetOverlappedResult (handle, &overlapped, &returned, TRUE);
            CloseHandle (overlapped.hEvent);
            return ok != FALSE;
        }

        juce::StringArray renderEndpointNames (int maxPerState) override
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

    private:
        // The device data of `index`, enumerated again if another was enumerated last.
        bool select (int index)
        {
            return index == enumerated || enumDevice (index);
        }

        void releaseInterface()
        {
            if (detail != nullptr)
                LocalFree (detail);
            if (interfaceSet != INVALID_HANDLE_VALUE)
                SetupDiDestroyDeviceInfoList (interfaceSet);
            detail = nullptr;
            interfaceSet = INVALID_HANDLE_VALUE;
        }

        HDEVINFO deviceSet = INVALID_HANDLE_VALUE;
        SP_DEVINFO_DATA deviceData {};
        int enumerated = -1;
        HDEVINFO interfaceSet = INVALID_HANDLE_VALUE;
        SP_DEVICE_INTERFACE_DETAIL_DATA_W* detail = nullptr;
        HANDLE handle = nullptr;
    };
}

std::unique_ptr<KernelDriverCalls> system_kernel_driver_calls()
{
    return std::make_unique<WindowsKernelDriver>();
}
}
