// The Windows side of the platform layer: the very calls the panel is written against.
#include "platform/codepage.h"
#include "platform/cjk_font.h"
#include "platform/dynamic_library.h"
#include "platform/instance_channel.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "platform/system.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <windows.h>
#include <shellapi.h>
#include <malloc.h>

namespace platform
{
//============================================================================== profile
// The profile functions read whatever is at the path: only a regular file under the size
// limit is given to them, anything else reads as no file and is never written over.
namespace
{
    bool readableSettings (const juce::File& file)
    {
        return file_kind (file, maxSettingsFileBytes) != FileKind::refused;
    }
}

int profile_int (const juce::String& section, const juce::String& key, int defaultValue, const juce::File& file)
{
    if (! readableSettings (file))
        return defaultValue;
    return (int) GetPrivateProfileIntW (section.toWideCharPointer(), key.toWideCharPointer(), defaultValue,
                                        file.getFullPathName().toWideCharPointer());
}

juce::String profile_string (const juce::String& section, const juce::String& key, const juce::String& defaultValue,
                             const juce::File& file, int bufferChars)
{
    if (bufferChars <= 0)
        return {};
    if (! readableSettings (file))
        return defaultValue.trimEnd().substring (0, bufferChars - 1);   // as for a missing file
    juce::HeapBlock<wchar_t> buffer ((size_t) bufferChars, true);
    GetPrivateProfileStringW (section.toWideCharPointer(), key.toWideCharPointer(), defaultValue.toWideCharPointer(),
                              buffer.get(), (DWORD) bufferChars, file.getFullPathName().toWideCharPointer());
    return juce::String (buffer.get());
}

bool write_profile_string (const juce::String& section, const juce::String& key, const juce::String& value, const juce::File& file)
{
    auto kind = file_kind (file, maxSettingsFileBytes);
    if (kind == FileKind::refused)
    {
        debug_output ("settings: " + file.getFullPathName() + " is not a regular file under 16 MiB; not written\n");
        return false;
    }

    // A value that is already there leaves the file untouched. The default can never be a
    // stored value (a profile string holds no control characters), so it stands for "absent";
    // the buffer has room beyond the value (surrogate pairs included), so a longer stored value differs.
    if (kind == FileKind::regular)
    {
        const juce::String absent ("\x01");
        if (profile_string (section, key, absent, file, value.length() * 2 + 2) == value && value != absent)
            return true;
    }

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

std::optional<std::string> exact_library_path (const juce::String& path)
{
    auto* wide = path.toWideCharPointer();
    if (path.isEmpty())
        return std::string();

    // WC_NO_BEST_FIT_CHARS and the used-default flag are not allowed with UTF-8, where
    // invalid input is the only way to lose a character.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    auto* usedDefaultFlag = utf8 ? nullptr : &usedDefault;

    auto n = WideCharToMultiByte (CP_ACP, flags, wide, -1, nullptr, 0, nullptr, usedDefaultFlag);
    if (n <= 1 || usedDefault)
        return std::nullopt;
    std::string out ((size_t) n, '\0');
    if (WideCharToMultiByte (CP_ACP, flags, wide, -1, out.data(), n, nullptr, usedDefaultFlag) != n || usedDefault)
        return std::nullopt;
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

bool open_in_shell (const juce::File& target)
{
    auto result = ShellExecuteW (nullptr, L"open", target.getFullPathName().toWideCharPointer(), nullptr, nullptr, SW_SHOWNORMAL);
    return (INT_PTR) result > 32;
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

void release_free_heap_pages()
{
    _heapmin();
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
    loadError = (juce::uint32) GetLastError();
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

// JUCE's lock is the mutex "Global\juceAppLock_塔沃控制面板": in the Global namespace it covers
// the whole machine, not the user's session, so while one user runs the panel a start by
// another user (in another session) ends as a second start. JUCE broadcasts the command line
// itself; the broadcast reaches only the windows of the starting user's own desktop.
bool InstanceChannel::frameworkLockIsPerUser() { return true; }
bool InstanceChannel::acquireInstanceLock()    { return true; }

bool InstanceChannel::sendToRunningInstance (const juce::String&) { return false; }
}
