// The Windows side of the platform layer against the real Win32 calls. Runs in the
// Windows test binary only (under Wine in CI, with the Chinese ANSI code page 936).
#include <gtest/gtest.h>
#include <windows.h>
#include "platform/codepage.h"
#include "platform/dynamic_library.h"
#include "platform/ini_text.h"
#include "platform/instance_channel.h"
#include "platform/profile.h"
#include "platform/system.h"
#include "support/program_folder.h"

namespace
{
    const auto chinese = juce::String::fromUTF8 ("麦克风");
    const char gbkChinese[] = "\xc2\xf3\xbf\xcb\xb7\xe7";   // the same text in code page 936

    bool usesChineseCodePage() { return GetACP() == 936; }

    juce::String bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return juce::String::toHexString (data.getData(), (int) data.getSize());
    }

    juce::String hexOf (const std::string& bytes)
    {
        return juce::String::toHexString (bytes.data(), (int) bytes.size());
    }

    // The folder of the running test binary: the test library is built beside it.
    juce::File binaryFolder()
    {
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory();
    }
}

TEST (WinCodePage, ConvertsThroughTheAnsiCodePage)
{
    if (! usesChineseCodePage())
        GTEST_SKIP() << "needs the Chinese ANSI code page (936), this system has " << GetACP();

    EXPECT_EQ (platform::utf8_to_ansi (chinese), std::string (gbkChinese));
    EXPECT_EQ (platform::ansi_to_utf8 (gbkChinese), chinese);
    EXPECT_EQ (platform::utf8_to_ansi ("ZR7 USB Audio"), "ZR7 USB Audio");
    EXPECT_EQ (platform::utf8_to_ansi ({}), std::string());
}

TEST (WinProfileFile, NewFileIsWrittenInTheAnsiCodePageAsTheIniModelRendersIt)
{
    if (! usesChineseCodePage())
        GTEST_SKIP() << "needs the Chinese ANSI code page (936)";

    ScopedProgramFolder program;
    auto ini = program.settingsFile();
    ASSERT_TRUE (platform::write_profile_string ("effect", "lastdir", chinese, ini));
    ASSERT_TRUE (platform::write_profile_string ("effect", "lasteffect", "rock", ini));

    // The Linux layer renders the same edits of a new file into the same bytes.
    platform::IniText model;
    model.set ("effect", "lastdir", chinese);
    model.set ("effect", "lasteffect", "rock");
    auto expected = platform::IniFileEncoding::encode (model.toString(), platform::IniFileEncoding::codePage);

    EXPECT_EQ (bytesOf (ini), juce::String::toHexString (expected.getData(), (int) expected.getSize()));
    EXPECT_TRUE (bytesOf (ini).contains (hexOf (gbkChinese)));
    EXPECT_EQ (platform::profile_string ("effect", "lastdir", {}, ini), chinese);
}

TEST (WinProfileFile, UnicodeFileStaysUnicode)
{
    ScopedProgramFolder program;
    auto ini = program.settingsFile();
    auto text = "[effect]\r\nlastdir=" + chinese + "\r\n";
    auto bytes = platform::IniFileEncoding::encode (text, platform::IniFileEncoding::utf16le);
    ASSERT_TRUE (ini.replaceWithData (bytes.getData(), bytes.getSize()));

    EXPECT_EQ (platform::profile_string ("effect", "lastdir", {}, ini), chinese);
    ASSERT_TRUE (platform::write_profile_string ("effect", "lasteffect", chinese, ini));

    juce::MemoryBlock written;
    ini.loadFileAsData (written);
    platform::IniFileEncoding::Kind kind;
    auto decoded = platform::IniFileEncoding::decode (written, kind);
    EXPECT_EQ (kind, platform::IniFileEncoding::utf16le);
    EXPECT_EQ (platform::IniText (decoded).find ("effect", "lasteffect").value_or ("absent"), chinese);
    EXPECT_EQ (platform::profile_string ("effect", "lastdir", {}, ini), chinese);
}

TEST (WinDynamicLibrary, LoadsByItsWindowsNameFromAnyFolder)
{
    EXPECT_EQ (platform::DynamicLibrary::nativeName ("tarvolink.dll"), "tarvolink.dll");

    // A folder name outside the ANSI code page's reach still loads: the wide-character calls.
    ScopedProgramFolder program;
    auto folder = program.folder().getChildFile (juce::String::fromUTF8 ("插件 ü"));
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (binaryFolder().getChildFile ("win_test_library.dll").copyFileTo (folder.getChildFile ("win_test_library.dll")));

    platform::DynamicLibrary lib;
    ASSERT_TRUE (lib.open (folder, "win_test_library.dll"));
    using Answer = int (*)();
    auto answer = reinterpret_cast<Answer> (lib.find ("test_library_answer"));
    ASSERT_NE (answer, nullptr);
    EXPECT_EQ (answer(), 42);
    EXPECT_EQ (lib.find ("no_such_function"), nullptr);

    lib.close();
    EXPECT_FALSE (lib.isOpen());
    EXPECT_EQ (lib.find ("test_library_answer"), nullptr);
}

TEST (WinCommand, StartsSystemToolsWithAnAnsiCommandLine)
{
    if (! usesChineseCodePage())
        GTEST_SKIP() << "needs the Chinese ANSI code page (936)";

    ScopedProgramFolder program;
    auto target = program.folder().getChildFile (chinese + ".txt");

    // A bare tool name, a quoted path with a blank and Chinese characters.
    EXPECT_TRUE (platform::run_command ("cmd.exe /c echo made> \"" + target.getFullPathName() + "\""));
    EXPECT_TRUE (run_until ([&] { return target.loadFileAsString().trim() == "made"; }, 15000));

    EXPECT_FALSE (platform::run_command ("no-such-tool-here.exe --flag"));
    EXPECT_FALSE (platform::run_command ("   "));
}

TEST (WinProcess, PriorityBecomesHigh)
{
    auto before = GetPriorityClass (GetCurrentProcess());
    platform::raise_process_priority();
    EXPECT_EQ (GetPriorityClass (GetCurrentProcess()), (DWORD) HIGH_PRIORITY_CLASS);
    SetPriorityClass (GetCurrentProcess(), before);
}

TEST (WinInstanceChannel, TextOfAnotherProcessArrives)
{
    juce::StringArray received;
    platform::InstanceChannel channel ([&] (const juce::String& m) { received.add (m); });

    auto text = juce::String::fromUTF8 ("塔沃控制面板/") + "a b";
    juce::ChildProcess sender;
    ASSERT_TRUE (sender.start (juce::StringArray { binaryFolder().getChildFile ("win_test_broadcaster.exe").getFullPathName(), text }));
    EXPECT_TRUE (run_until ([&] { return received.contains (text); }, 20000));
    sender.waitForProcessToFinish (10000);
    int arrivals = 0;   // exactly once
    for (auto& m : received)
        arrivals += m == text ? 1 : 0;
    EXPECT_EQ (arrivals, 1);
}
