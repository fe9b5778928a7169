// A stand-in MP3 encoder library for the converter's tests: the seven MPGE_ functions with a
// behaviour chosen by the file "fake_mpge.txt" beside the library, read at MPGE_initializeWork:
//
//   detect=0 frames=3 last=1
//
//   detect  what MPGE_detectConfigure returns (0 ready; then the output file is created)
//   frames  how many MPGE_processFrame calls return 0 (each appends a line to the output)
//   last    what the call after those returns (1 finished, or an error code)
//
// Every call is appended to "fake_mpge_trace.txt" beside the library, one line each.
//
// Nothing in it may keep it loaded after it is freed (no C++ "unique" symbols), so the tests
// can see that the converter frees it.
// Built twice: as the complete library, and with FAKE_MPGE_WITHOUT_CLOSE (no MPGE_closeCoder).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#ifdef _WIN32
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#define FAKE_CALL __cdecl
#else
#define FAKE_EXPORT extern "C" __attribute__ ((visibility ("default")))
#define FAKE_CALL
#endif

namespace
{
    std::string inputPath, outputPath;
    int detectResult = 0, framesLeft = 0, lastResult = 1, frameSteps = 0;
    std::string tracePath;

    int setting (const char* spec, const char* key, int fallback)
    {
        const std::string k = std::string (key) + "=";
        const char* at = std::strstr (spec, k.c_str());
        return at != nullptr ? std::atoi (at + k.size()) : fallback;
    }

    // The folder this library was loaded from, with its separator.
    std::string ownFolder()
    {
        std::string path;
#ifdef _WIN32
        HMODULE self = nullptr;
        GetModuleHandleExA (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            (LPCSTR) &ownFolder, &self);
        char buffer[MAX_PATH] = {};
        GetModuleFileNameA (self, buffer, MAX_PATH);
        path = buffer;
#else
        Dl_info info {};
        if (dladdr ((void*) &ownFolder, &info) != 0 && info.dli_fname != nullptr)
            path = info.dli_fname;
#endif
        const auto slash = path.find_last_of ("/\\");
        return slash == std::string::npos ? std::string() : path.substr (0, slash + 1);
    }

    void readSettings()
    {
        const auto folder = ownFolder();
        char spec[256] = {};
        if (FILE* f = std::fopen ((folder + "fake_mpge.txt").c_str(), "rb"))
        {
            auto n = std::fread (spec, 1, sizeof (spec) - 1, f);
            spec[n] = 0;
            std::fclose (f);
        }
        detectResult = setting (spec, "detect", 0);
        framesLeft = frameSteps = setting (spec, "frames", 2);
        lastResult = setting (spec, "last", 1);
        tracePath = folder + "fake_mpge_trace.txt";
    }

    void trace (const std::string& line)
    {
        if (tracePath.empty())
            return;
        if (FILE* f = std::fopen (tracePath.c_str(), "ab"))
        {
            std::fprintf (f, "%s\n", line.c_str());
            std::fclose (f);
        }
    }

    void appendToOutput (const char* text)
    {
        if (FILE* f = std::fopen (outputPath.c_str(), "ab"))
        {
            std::fputs (text, f);
            std::fclose (f);
        }
    }
}

FAKE_EXPORT int FAKE_CALL MPGE_initializeWork()
{
    readSettings();
    inputPath.clear();
    outputPath.clear();
    trace ("initializeWork");
    return 0;
}

FAKE_EXPORT int FAKE_CALL MPGE_endCoder()
{
    trace ("endCoder");
    return 0;
}

FAKE_EXPORT int FAKE_CALL MPGE_setConfigure (int mode, int value, const char* text)
{
    char head[64];
    std::snprintf (head, sizeof (head), "setConfigure %d %d ", mode, value);
    trace (head + std::string (text != nullptr ? text : "(null)"));
    if (mode == 1)
        inputPath = text != nullptr ? text : "";
    if (mode == 2)
        outputPath = text != nullptr ? text : "";
    return 0;
}

FAKE_EXPORT int FAKE_CALL MPGE_getConfigure (int mode, int* value)
{
    char line[64];
    std::snprintf (line, sizeof (line), "getConfigure %d", mode);
    trace (line);
    if (mode == 15 && value != nullptr)
        *value = frameSteps + 1;
    return 0;
}

FAKE_EXPORT int FAKE_CALL MPGE_detectConfigure()
{
    trace ("detectConfigure");
    if (detectResult == 0)
    {
        if (FILE* f = std::fopen (outputPath.c_str(), "wb"))
        {
            std::fputs ("FAKE MP3\n", f);
            std::fclose (f);
        }
    }
    return detectResult;
}

FAKE_EXPORT int FAKE_CALL MPGE_processFrame()
{
    trace ("processFrame");
    if (framesLeft > 0)
    {
        --framesLeft;
        appendToOutput ("frame\n");
        return 0;
    }
    return lastResult;
}

#ifndef FAKE_MPGE_WITHOUT_CLOSE
FAKE_EXPORT int FAKE_CALL MPGE_closeCoder()
{
    trace ("closeCoder");
    return 0;
}
#endif
