#pragma once
// The interface of the tarvoAudioAsio driver: an in-process object made by class id (COM's
// CoCreateInstance on Windows; on Linux the library named by the class's InprocServer32 key
// in the machine registry, through its DllGetClassObject). This is the driver's own
// interface, not any other audio driver standard's: the panel drives only drivers of it.
//
// The object's first reference claims nothing; init() claims the device for its host and
// releasing the last reference gives it back. Audio is 32-bit float, one buffer per channel.
#include <stdint.h>

#if defined(_WIN32)
#include <unknwn.h>
#define TARVO_ASIO_METHOD __stdcall
typedef IUnknown TarvoAsioUnknown;
typedef IClassFactory TarvoAsioClassFactory;
typedef GUID TarvoAsioGuid;
typedef REFIID TarvoAsioRefGuid;
typedef HRESULT TarvoAsioResult;
#else
#define TARVO_ASIO_METHOD
struct TarvoAsioGuid
{
    uint32_t Data1;   // the layout and names of Windows' GUID
    uint16_t Data2, Data3;
    uint8_t Data4[8];
};
typedef const TarvoAsioGuid& TarvoAsioRefGuid;
typedef int32_t TarvoAsioResult;   // 0 success, negative failure, as HRESULTs

struct TarvoAsioUnknown
{
    virtual TarvoAsioResult QueryInterface (TarvoAsioRefGuid interfaceId, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
};

struct TarvoAsioClassFactory : TarvoAsioUnknown
{
    virtual TarvoAsioResult CreateInstance (TarvoAsioUnknown* outer, TarvoAsioRefGuid interfaceId, void** object) = 0;
    virtual TarvoAsioResult LockServer (int32_t lock) = 0;
};
#endif

// The class and the interface, as registry texts.
#define TARVO_ASIO_CLASS_ID "{6F1D2A3B-5C4E-4A7F-9B80-1C2D3E4F5A61}"
#define TARVO_ASIO_INTERFACE_ID "{6F1D2A3B-5C4E-4A7F-9B80-1C2D3E4F5A62}"
// The name under software\asio and the description the driver registers.
#define TARVO_ASIO_NAME "tarvoAudioAsio"

// Called on the driver's audio thread once per block.
typedef void (TARVO_ASIO_METHOD* TarvoAsioProcess) (void* context, const float* const* inputs, float* const* outputs,
                                                    int32_t frames);

struct TarvoAsioDriver : TarvoAsioUnknown
{
    // Claims the device for this host: 1, or 0 with the reason in errorText (an empty
    // reason when another host holds the device).
    virtual int32_t TARVO_ASIO_METHOD init() = 0;
    virtual void TARVO_ASIO_METHOD errorText (char* text, int32_t size) = 0;
    virtual void TARVO_ASIO_METHOD driverName (char* text, int32_t size) = 0;

    virtual void TARVO_ASIO_METHOD channels (int32_t* inputs, int32_t* outputs) = 0;
    virtual void TARVO_ASIO_METHOD bufferSizes (int32_t* smallest, int32_t* largest, int32_t* preferred) = 0;
    // 1 when the driver can run at that rate.
    virtual int32_t TARVO_ASIO_METHOD canRunAt (double rate) = 0;
    virtual double TARVO_ASIO_METHOD currentRate() = 0;
    // 1 done; 0 with the reason in errorText.
    virtual int32_t TARVO_ASIO_METHOD setRate (double rate) = 0;
    // The device's own delay in each direction, in frames, at the current block size.
    virtual void TARVO_ASIO_METHOD latencies (int32_t* input, int32_t* output) = 0;

    // Starts the audio thread with blocks of that size: 1, or 0 with the reason in errorText.
    virtual int32_t TARVO_ASIO_METHOD start (int32_t frames, TarvoAsioProcess process, void* context) = 0;
    // Stops it; when this returns, process is not running and will not be called again.
    virtual void TARVO_ASIO_METHOD stop() = 0;
};
