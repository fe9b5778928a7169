// The VST 2 plug-ins the effect host's tests load: one source, one variant per build
// (DP_VARIANT_*), written against fst's clean-room header. They behave as small,
// predictable plug-ins: a gain, a bare pass-through, one with many programs, a MIDI echo,
// one with a very wide name, one that crashes while opening and a library without the
// entry point.
#include <pluginterfaces/vst2.x/aeffectx.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#define DP_EXPORT extern "C" __declspec(dllexport)
#else
#include <X11/Xlib.h>
#define DP_EXPORT extern "C" __attribute__ ((visibility ("default")))
#endif

namespace
{
    struct Variant
    {
        const char* name;   // product and effect name
        int32_t uniqueId;
        int numPrograms;
        bool hasEditor;
        bool usesChunks;
        bool midi;
        bool crashOnOpen;
    };

#if defined(DP_VARIANT_GAIN)
    constexpr Variant variant { "DP Gain", CCONST ('D', 'p', 'G', 'n'), 3, true, true, false, false };
#elif defined(DP_VARIANT_PLAIN)
    constexpr Variant variant { "DP Plain", CCONST ('D', 'p', 'P', 'l'), 0, false, false, false, false };
#elif defined(DP_VARIANT_PROGRAMS20)
    constexpr Variant variant { "DP Twenty", CCONST ('D', 'p', '2', '0'), 20, false, false, false, false };
#elif defined(DP_VARIANT_MIDI)
    constexpr Variant variant { "DP Midi", CCONST ('D', 'p', 'M', 'd'), 0, false, false, true, false };
#elif defined(DP_VARIANT_WIDENAME)
    constexpr Variant variant { "DP Plug-in With A Name Far Wider Than Three Hundred Pixels",
                                CCONST ('D', 'p', 'W', 'd'), 0, false, false, false, false };
#elif defined(DP_VARIANT_CRASH)
    constexpr Variant variant { "DP Crash", CCONST ('D', 'p', 'C', 'r'), 0, false, false, false, true };
#elif defined(DP_VARIANT_NOENTRY)
    constexpr Variant variant { "DP No Entry", 0, 0, false, false, false, false };
#else
#error "choose a DP_VARIANT_*"
#endif

    constexpr int editorWidth = 320, editorHeight = 180;
    constexpr int numChannels = 2;

    // Saved state of the chunk variant. "loads" counts how often a saved state came back
    // through setChunk, so a test sees that the host handed over exactly the saved bytes.
    struct Chunk
    {
        char magic[4];
        int32_t version;
        float gain;
        int32_t loads;
        int32_t program;
    };
    constexpr char chunkMagic[4] = { 'D', 'P', 'G', 'S' };

    struct Plugin
    {
        AEffect effect {};
        audioMasterCallback host = nullptr;
        float gain = 0.5f;   // parameter 0: output = input x gain x 2
        int32_t loads = 0;   // parameter 1 (read-only): states restored
        int program = 0;
        char programNames[20][kVstMaxProgNameLen] {};
        Chunk chunk {};

        // MIDI echo: what arrived in a block is sent back out in the same block.
        VstMidiEvent midiOut[64] {};
        int numMidiOut = 0;

#if defined(_WIN32)
        HWND editorWindow = nullptr;
#else
        Display* display = nullptr;
        Window editorWindow = 0;
#endif
    };

    Plugin* self (AEffect* e) { return static_cast<Plugin*> (e->object); }

    void copyText (void* dest, const char* text, size_t size)
    {
        std::snprintf (static_cast<char*> (dest), size, "%s", text);
    }

    void applyProgram (Plugin& p, int index)
    {
        p.program = index;
        if (variant.usesChunks)
        {
            static constexpr float programGains[] = { 0.5f, 0.25f, 0.0f };
            p.gain = programGains[index % 3];
        }
    }

    // ---- editor --------------------------------------------------------------------------
    bool openEditor (Plugin& p, void* parent)
    {
#if defined(_WIN32)
        static const wchar_t* className = L"DPTestPluginEditor";
        static bool registered = false;
        if (! registered)
        {
            WNDCLASSW wc {};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW (nullptr);
            wc.lpszClassName = className;
            wc.hbrBackground = CreateSolidBrush (RGB (40, 120, 200));
            registered = RegisterClassW (&wc) != 0;
        }
        p.editorWindow = CreateWindowExW (0, className, L"DP Gain editor", WS_CHILD | WS_VISIBLE,
                                          0, 0, editorWidth, editorHeight, (HWND) parent,
                                          nullptr, GetModuleHandleW (nullptr), nullptr);
        return p.editorWindow != nullptr;
#else
        p.display = XOpenDisplay (nullptr);
        if (p.display == nullptr)
            return false;
        p.editorWindow = XCreateSimpleWindow (p.display, (Window) (uintptr_t) parent, 0, 0,
                                              editorWidth, editorHeight, 0, 0, 0x2878c8);
        XStoreName (p.display, p.editorWindow, "DP Gain editor");
        XMapWindow (p.display, p.editorWindow);
        XSync (p.display, False);
        return true;
#endif
    }

    void closeEditor (Plugin& p)
    {
#if defined(_WIN32)
        if (p.editorWindow != nullptr)
            DestroyWindow (p.editorWindow);
        p.editorWindow = nullptr;
#else
        if (p.display != nullptr)
        {
            if (p.editorWindow != 0)
                XDestroyWindow (p.display, p.editorWindow);
            XCloseDisplay (p.display);
        }
        p.display = nullptr;
        p.editorWindow = 0;
#endif
    }

    // ---- dispatcher ----------------------------------------------------------------------
    VstIntPtr dispatcher (AEffect* e, int opcode, int index, VstIntPtr value, void* ptr, float)
    {
        auto& p = *self (e);

        switch (opcode)
        {
            case effOpen:
                if (variant.crashOnOpen)
                {
                    volatile int* nowhere = nullptr;
                    *nowhere = 1;
                }
                return 0;

            case effClose:
                closeEditor (p);
                delete &p;
                return 0;

            case effSetProgram:
                if (index == 0 && value >= 0 && value < variant.numPrograms)
                    applyProgram (p, (int) value);
                return 0;
            case effGetProgram:
                return p.program;
            case effSetProgramName:
                if (variant.numPrograms > 0 && ptr != nullptr)
                    copyText (p.programNames[p.program], static_cast<const char*> (ptr), kVstMaxProgNameLen);
                return 0;
            case effGetProgramName:
                copyText (ptr, variant.numPrograms > 0 ? p.programNames[p.program] : "", kVstMaxProgNameLen);
                return 0;
            case effGetProgramNameIndexed:
                if (index < 0 || index >= variant.numPrograms)
                    return 0;
                copyText (ptr, p.programNames[index], kVstMaxProgNameLen);
                return 1;

            case effGetParamName:
                copyText (ptr, index == 0 ? "Gain" : "Loads", kVstMaxParamStrLen);
                return 0;
            case effGetParamLabel:
                copyText (ptr, index == 0 ? "x" : "", kVstMaxParamStrLen);
                return 0;
            case effGetParamDisplay:
            {
                char text[32];
                if (index == 0)
                    std::snprintf (text, sizeof (text), "%.2f", p.gain * 2.0f);
                else
                    std::snprintf (text, sizeof (text), "%d", (int) p.loads);
                copyText (ptr, text, kVstMaxParamStrLen);
                return 0;
            }

            case effEditGetRect:
            {
                if (! variant.hasEditor)
                    return 0;
                static ERect rect { 0, 0, editorHeight, editorWidth };
                *static_cast<ERect**> (ptr) = &rect;
                return 1;
            }
            case effEditOpen:
                return variant.hasEditor && openEditor (p, ptr) ? 1 : 0;
            case effEditClose:
                closeEditor (p);
                return 0;

            case effGetChunk:
            {
                if (! variant.usesChunks)
                    return 0;
                std::memcpy (p.chunk.magic, chunkMagic, 4);
                p.chunk.version = 1;
                p.chunk.gain = p.gain;
                p.chunk.loads = p.loads;
                p.chunk.program = p.program;
                *static_cast<void**> (ptr) = &p.chunk;
                return sizeof (Chunk);
            }
            case effSetChunk:
            {
                if (! variant.usesChunks || ptr == nullptr || value != (VstIntPtr) sizeof (Chunk))
                    return 0;
                Chunk in;
                std::memcpy (&in, ptr, sizeof (in));
                if (std::memcmp (in.magic, chunkMagic, 4) != 0 || in.version != 1)
                    return 0;
                p.gain = in.gain;
                p.loads = in.loads + 1;
                p.program = in.program;
                return 1;
            }

            case effProcessEvents:
            {
                if (! variant.midi || ptr == nullptr)
                    return 0;
                auto* events = static_cast<VstEvents*> (ptr);
                for (int i = 0; i < events->numEvents && p.numMidiOut < 64; ++i)
                    if (events->events[i] != nullptr && events->events[i]->type == kVstMidiType)
                        std::memcpy (&p.midiOut[p.numMidiOut++], events->events[i], sizeof (VstMidiEvent));
                return 1;
            }

            case effGetPlugCategory:
                return kPlugCategEffect;
            case effGetEffectName:
            case effGetProductString:
                copyText (ptr, variant.name, 64);
                return 1;
            case effGetVendorString:
                copyText (ptr, "deskpanel tests", 64);
                return 1;
            case effGetVendorVersion:
                return 1000;
            case effGetVstVersion:
                return kVstVersion;
            case effCanDo:
            {
                if (ptr == nullptr || ! variant.midi)
                    return 0;
                const char* what = static_cast<const char*> (ptr);
                for (const char* midiWord : { "receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents", "sendVstMidiEvent" })
                    if (std::strcmp (what, midiWord) == 0)
                        return 1;
                return 0;
            }
            default:
                return 0;
        }
    }

    void setParameter (AEffect* e, int index, float value)
    {
        if (index == 0)
            self (e)->gain = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    }

    float getParameter (AEffect* e, int index)
    {
        auto& p = *self (e);
        return index == 0 ? p.gain : (float) p.loads / 1000.0f;
    }

    void processReplacing (AEffect* e, float** inputs, float** outputs, int frames)
    {
        auto& p = *self (e);
        const float factor = variant.usesChunks ? p.gain * 2.0f : 1.0f;

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < frames; ++i)
                outputs[c][i] = inputs[c][i] * factor;

        if (variant.midi && p.numMidiOut > 0 && p.host != nullptr)
        {
            // VstEvents ends in a flexible array: room for every echoed event.
            struct
            {
                int numEvents;
                VstIntPtr pad;
                VstEvent* events[64];
            } out {};
            out.numEvents = p.numMidiOut;
            for (int i = 0; i < p.numMidiOut; ++i)
                out.events[i] = reinterpret_cast<VstEvent*> (&p.midiOut[i]);
            p.host (e, audioMasterProcessEvents, 0, 0, &out, 0.0f);
            p.numMidiOut = 0;
        }
    }

    AEffect* createEffect (audioMasterCallback host)
    {
        auto* p = new Plugin();
        p->host = host;
        for (int i = 0; i < variant.numPrograms && i < 20; ++i)
            std::snprintf (p->programNames[i], kVstMaxProgNameLen, "Program %d", i + 1);
        if (variant.usesChunks)
        {
            copyText (p->programNames[0], "Unity", kVstMaxProgNameLen);
            copyText (p->programNames[1], "Half", kVstMaxProgNameLen);
            copyText (p->programNames[2], "Mute", kVstMaxProgNameLen);
        }

        auto& e = p->effect;
        e.magic = kEffectMagic;
        e.dispatcher = dispatcher;
        e.setParameter = setParameter;
        e.getParameter = getParameter;
        e.processReplacing = processReplacing;
        e.numPrograms = variant.numPrograms;
        e.numParams = variant.usesChunks ? 2 : 1;
        e.numInputs = numChannels;
        e.numOutputs = numChannels;
        e.flags = effFlagsCanReplacing | (variant.hasEditor ? effFlagsHasEditor : 0) | (variant.usesChunks ? effFlagsProgramChunks : 0);
        e.object = p;
        e.uniqueID = variant.uniqueId;
        e.version = 1000;
        return &e;
    }
}   // namespace

#if defined(DP_VARIANT_NOENTRY)
// A shared library like any other, but with no plug-in entry point.
DP_EXPORT int dp_not_a_plugin() { return variant.numPrograms; }
#else
DP_EXPORT AEffect* VSTPluginMain (audioMasterCallback host)
{
    if (host == nullptr || host (nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    return createEffect (host);
}
#endif
