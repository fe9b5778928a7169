#include <gtest/gtest.h>
#include "platform/system.h"
#include "platform/codepage.h"
#include "platform/dynamic_library.h"
#include "platform/paths.h"
#include "support/program_folder.h"

TEST (CommandLine, SplitsAsWindowsDoes)
{
    struct Case { const char* line; juce::StringArray expected; };
    const Case cases[] = {
        { "mmc devmgmt.msc",                                   { "mmc", "devmgmt.msc" } },
        { "rundll32.exe shell32.dll,Control_RunDLL intl.cpl",  { "rundll32.exe", "shell32.dll,Control_RunDLL", "intl.cpl" } },
        { "  a   b  ",                                         { "a", "b" } },
        { "\"C:\\Program Files\\x.exe\" arg",                  { "C:\\Program Files\\x.exe", "arg" } },
        { "a\\\\\"b c\" d",                                    { "a\\b c", "d" } },       // 2n backslashes + quote
        { "a\\\"b",                                            { "a\"b" } },              // 2n+1: literal quote
        { "a\\b",                                              { "a\\b" } },              // lone backslash stays
        { "\"\"",                                              { "" } },
        { "",                                                  {} },
    };
    for (auto& c : cases)
        EXPECT_EQ (platform::split_command_line (c.line), c.expected) << c.line;
}

#if ! JUCE_WINDOWS
TEST (CommandLine, RunsTheProgramWithoutAShell)
{
    auto dir = juce::File::createTempFile ("runcmd");
    dir.createDirectory();
    auto target = dir.getChildFile ("made by touch");

    // A quoted argument with blanks stays one argument, and no shell reads the line:
    // "$HOME" reaches the program as it stands.
    platform::run_command ("touch \"" + target.getFullPathName() + "\" \"" + dir.getFullPathName() + "/$HOME\"");
    EXPECT_TRUE (run_until ([&] { return target.exists() && dir.getChildFile ("$HOME").exists(); }));
    EXPECT_FALSE (dir.getChildFile ("made").exists());

    // A tool that does not exist is no failure anyone sees.
    platform::run_command ("no-such-tool-here --flag");
    dir.deleteRecursively();
}
#endif

TEST (CodePage, TextRoundTrips)
{
    for (auto* s : { "plain", "ZR7 USB Audio", "麦克风" })
    {
        auto text = juce::String::fromUTF8 (s);
        EXPECT_EQ (platform::ansi_to_utf8 (platform::utf8_to_ansi (text)), text);
    }
    EXPECT_EQ (platform::ansi_to_utf8 ((const char*) nullptr), juce::String());
}

TEST (DynamicLibrary, MissingLibraryAndFunction)
{
    platform::DynamicLibrary lib;
    EXPECT_FALSE (lib.open (juce::File::getSpecialLocation (juce::File::tempDirectory), "no_such_library.dll"));
    EXPECT_FALSE (lib.isOpen());
    EXPECT_EQ (lib.find ("anything"), nullptr);
    EXPECT_EQ (lib.nativeHandle(), nullptr);
    EXPECT_EQ (lib.lastLoadError(), 0x7Eu);   // ERROR_MOD_NOT_FOUND

    // A file that is no library.
    juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    folder.getFile().getChildFile (platform::DynamicLibrary::nativeName ("garbage.dll")).replaceWithText ("not a library");
    EXPECT_FALSE (lib.open (folder.getFile(), "garbage.dll"));
    EXPECT_NE (lib.lastLoadError(), 0u);
    EXPECT_NE (lib.lastLoadError(), 0x7Eu);
    folder.getFile().deleteRecursively();
   #if ! JUCE_WINDOWS
    EXPECT_EQ (platform::DynamicLibrary::nativeName ("tarvolink.dll"), "libtarvolink.so");
   #endif
}

TEST (CodePage, LibraryPathsAreExactOrNothing)
{
    // What every code page holds, and what the panel's users' code page (936) holds.
    for (auto* path : { "C:\\Users\\me\\Desktop\\take.mp3", "/home/me/take.mp3", "我的录音.mp3" })
    {
        const auto text = juce::String::fromUTF8 (path);
        const auto exact = platform::exact_library_path (text);
        ASSERT_TRUE (exact.has_value()) << path;
        EXPECT_EQ (platform::ansi_to_utf8 (*exact), text) << path;
    }

   #if JUCE_WINDOWS
    // Characters the code page lacks: no look-alike ("Ø" as "O", "ñ" as "n"), no "?".
    for (auto* path : { "Ørsted.mp3", "año.mp3", "한국.mp3" })
        EXPECT_FALSE (platform::exact_library_path (juce::String::fromUTF8 (path)).has_value()) << path;
   #else
    // File names are bytes here: every name the file system gives comes back byte for byte.
    const auto any = juce::String::fromUTF8 ("Ørsted ∕ 한국 🎵.mp3");
    EXPECT_EQ (platform::exact_library_path (any), std::string (any.toRawUTF8()));
   #endif
}

// The sound player ("libmp3.dll") and the MP3 encoder ("mp3.dll") are two libraries on both builds.
TEST (DynamicLibrary, PlayerAndEncoderNamesStayApart)
{
    const auto player = platform::DynamicLibrary::nativeName ("libmp3.dll");
    const auto encoder = platform::DynamicLibrary::nativeName ("mp3.dll");
    EXPECT_NE (player, encoder);
   #if JUCE_WINDOWS
    EXPECT_EQ (player, "libmp3.dll");
    EXPECT_EQ (encoder, "mp3.dll");
   #else
    EXPECT_EQ (player, "liblibmp3.so");
    EXPECT_EQ (encoder, "libmp3.so");
   #endif
}

TEST (ProgramFolder, BackslashPathsBecomeNative)
{
    ScopedProgramFolder program;
    auto f = platform::program_file ("\\setting\\set.ini");
    EXPECT_EQ (f.getParentDirectory().getFileName(), "setting");
    EXPECT_EQ (f.getParentDirectory().getParentDirectory(), program.folder());
    EXPECT_TRUE (platform::program_file ("\\ui\\ktcn\\").isDirectory());
}
