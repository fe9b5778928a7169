#include "support/debug_output_capture.h"
#include <gtest/gtest.h>

#if JUCE_WINDOWS
#include <windows.h>
#include <atomic>
#include <mutex>
#include <thread>

// A debug-output monitor: OutputDebugString hands its text over through a shared buffer once
// the monitor says the buffer is free, then tells it that data is ready.
struct CapturedDebugOutput::Impl
{
    Impl()
    {
        bufferReady = CreateEventW (nullptr, FALSE, FALSE, L"DBWIN_BUFFER_READY");
        dataReady = CreateEventW (nullptr, FALSE, FALSE, L"DBWIN_DATA_READY");
        mapping = CreateFileMappingW (INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, L"DBWIN_BUFFER");
        view = mapping != nullptr ? MapViewOfFile (mapping, FILE_MAP_READ, 0, 0, 4096) : nullptr;
        if (bufferReady == nullptr || dataReady == nullptr || view == nullptr)
        {
            ADD_FAILURE() << "no debug-output monitor could be set up";
            return;
        }
        reader = std::thread ([this]
                              { run(); });
    }

    ~Impl() { stop(); }

    void run()
    {
        const auto self = GetCurrentProcessId();
        SetEvent (bufferReady);
        while (! stopping)
        {
            if (WaitForSingleObject (dataReady, 100) != WAIT_OBJECT_0)
                continue;
            const auto* data = static_cast<const char*> (view);
            DWORD pid = 0;
            std::memcpy (&pid, data, sizeof (pid));
            if (pid == self)
            {
                const auto* text = data + sizeof (DWORD);
                const std::lock_guard<std::mutex> lock (received);
                captured += juce::String (juce::CharPointer_UTF8 (text));   // the ANSI text of ASCII lines
            }
            SetEvent (bufferReady);
        }
    }

    juce::String finish()
    {
        stop();
        const std::lock_guard<std::mutex> lock (received);
        return captured;
    }

    void stop()
    {
        stopping = true;
        if (reader.joinable())
            reader.join();
        if (view != nullptr)
            UnmapViewOfFile (view);
        for (auto* h : { mapping, dataReady, bufferReady })
            if (h != nullptr)
                CloseHandle (h);
        view = nullptr;
        mapping = dataReady = bufferReady = nullptr;
    }

    HANDLE bufferReady = nullptr, dataReady = nullptr, mapping = nullptr;
    void* view = nullptr;
    std::atomic<bool> stopping { false };
    std::thread reader;
    std::mutex received;
    juce::String captured;
};
#else
struct CapturedDebugOutput::Impl
{
    Impl() { testing::internal::CaptureStderr(); }
    ~Impl() { finish(); }

    juce::String finish()
    {
        if (active)
        {
            captured = juce::String::fromUTF8 (testing::internal::GetCapturedStderr().c_str());
            active = false;
        }
        return captured;
    }

    bool active = true;
    juce::String captured;
};
#endif

CapturedDebugOutput::CapturedDebugOutput() : impl (std::make_unique<Impl>())
{
}
CapturedDebugOutput::~CapturedDebugOutput() = default;
juce::String CapturedDebugOutput::text() { return impl->finish(); }
