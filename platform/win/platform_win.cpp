// The Windows side of the platform layer: the very calls the panel is written against.
#include "platform/codepage.h"
#include "platform/cjk_font.h"
#include "platform/dynamic_library.h"
#include "platform/instance_channel.h"
#include "platform/profile.h"
#include "platform/system.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <windows.h>

namespace platform
{
//============================================================================== profile
int profile_int (const juce::String& section, const juce::String& key, int defaultValue, const juce::File& file)
{
    return (int) GetPrivateProfileIntW (section.toWideCharPointer(), key.toWideCharPointer(), defaultValue,
                                        file.getFullPathName().toWideCharPointer());
}

juce::String profile_string (const juce::String& section, const juce::String& key, const juce::String& defaultValue,
                             const juce::File& file, int bufferChars)
{
    if (bufferChars <= 0)
        return {};
    juce::HeapBlock<wchar_t> buffer ((size_t) bufferChars, true);
    GetPrivateProfileStringW (section.toWideCharPointer(), key.toWideCharPointer(), defaultValue.toWideCharPointer(),
                              buffer.get(), (DWORD) bufferChars, file.getFullPathName().toWideCharPointer());
    return juce::String (buffer.get());
}

bool write_profile_string (const juce::String& section, const juce::String& key, const juce::String& value, const juce::File& file)
{
    return WritePrivateProfileStringW (section.toWideCharPointer(), key.toWideCharPointer(), value.toWideCharPointer(),
                                       file.getFullPathName().toWideCharPointer()) != 0;
}

//============================================================================== code page
juce::String ansi_to_utf8 (const std::string& bytes)
{
    if (bytes.empty())
        return {};
    auto n = MultiByteToWideChar (CP_ACP, 0, bytes.data(), (int) bytes.size(), nullptr, 0);
    std::wstring wide ((size_t) n, L'\0');
    MultiByteToWideChar (CP_ACP, 0, bytes.data(), (int) bytes.size(), wide.data(), n);
    return juce::String (wide.c_str());
}

std::string utf8_to_ansi (const juce::String& text)
{
    auto* wide = text.toWideCharPointer();
    auto n = WideCharToMultiByte (CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out ((size_t) n, '\0');
    WideCharToMultiByte (CP_ACP, 0, wide, -1, out.data(), n, nullptr, nullptr);
    out.resize ((size_t) n - 1);
    return out;
}

//============================================================================== system
namespace
{
    // Where the program name of a command line ends (CommandLineToArgvW's rule for it:
    // quoted up to the next quote, else up to the first blank).
    int endOfProgramName (const juce::String& line)
    {
        if (line.startsWithChar ('"'))
        {
            auto close = line.indexOfChar (1, '"');
            return close < 0 ? line.length() : close + 1;
        }
        auto blank = line.indexOfAnyOf (" \t");
        return blank < 0 ? line.length() : blank;
    }
}

bool run_command (const juce::String& commandLine)
{
    // WinExec looks for a bare tool name in the program folder and the current folder
    // before the system folder: a file planted there would run instead. Bare names are
    // started from the system folder.
    auto line = commandLine.trimStart();
    auto args = split_command_line (line);
    if (args.isEmpty())
        return false;

    if (! args[0].containsAnyOf ("\\/:"))
    {
        wchar_t systemDir[MAX_PATH] = {};
        auto n = GetSystemDirectoryW (systemDir, MAX_PATH);
        if (n > 0 && n < MAX_PATH)
            line = "\"" + juce::String (systemDir) + "\\" + args[0] + "\"" + line.substring (endOfProgramName (line));
    }
    return WinExec (utf8_to_ansi (line).c_str(), SW_SHOWNORMAL) > 31;
}

int screen_dpi()
{
    auto dc = GetDC (nullptr);
    auto dpi = GetDeviceCaps (dc, LOGPIXELSX);
    ReleaseDC (nullptr, dc);
    return dpi;
}

void ignore_broken_pipe_signal()
{
}

void debug_output (const juce::String& text)
{
    OutputDebugStringW (text.toWideCharPointer());
}

void raise_process_priority()
{
    SetPriorityClass (GetCurrentProcess(), HIGH_PRIORITY_CLASS);
}

juce::String user_language()
{
    return juce::SystemStats::getUserLanguage();
}

int system_default_lang_id()
{
    return (int) GetSystemDefaultLangID();
}

//============================================================================== libraries
DynamicLibrary::~DynamicLibrary() = default;

juce::String DynamicLibrary::nativeName (const juce::String& windowsName) { return windowsName; }

bool DynamicLibrary::open (const juce::File& folder, const juce::String& windowsName)
{
    close();
    handle = (void*) LoadLibraryW (folder.getChildFile (windowsName).getFullPathName().toWideCharPointer());
    return handle != nullptr;
}

void DynamicLibrary::close()
{
    if (handle != nullptr)
        FreeLibrary ((HMODULE) handle);
    handle = nullptr;
}

void* DynamicLibrary::find (const char* functionName) const
{
    return handle != nullptr ? (void*) GetProcAddress ((HMODULE) handle, functionName) : nullptr;
}

//============================================================================== fonts
juce::Typeface::Ptr typeface_for (const juce::Font&) { return nullptr; }

//============================================================================== second start
struct InstanceChannel::Impl : public juce::ActionListener
{
    explicit Impl (Receiver r) : receiver (std::move (r))
    {
        juce::MessageManager::getInstance()->registerBroadcastListener (this);
    }
    ~Impl() override
    {
        juce::MessageManager::getInstance()->deregisterBroadcastListener (this);
    }
    void actionListenerCallback (const juce::String& message) override
    {
        // JUCE's own instance handler already passes on a text that starts with the running
        // application's current name: take only the others, so no start arrives twice.
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            if (! app->moreThanOneInstanceAllowed() && message.startsWith (app->getApplicationName() + "/"))
                return;
        receiver (message);
    }
    Receiver receiver;
};

InstanceChannel::InstanceChannel (Receiver receiver) : impl (std::make_unique<Impl> (std::move (receiver))) {}
InstanceChannel::~InstanceChannel() = default;

// JUCE's lock is a named mutex of the user's session, and it broadcasts the command line itself.
bool InstanceChannel::frameworkLockIsPerUser() { return true; }
bool InstanceChannel::acquireInstanceLock()    { return true; }

bool InstanceChannel::sendToRunningInstance (const juce::String&) { return false; }
}
