#include <gtest/gtest.h>
#include "core/app_state.h"
#include "core/process_globals.h"
#include "support/program_folder.h"

TEST (LanguageFlag, EnglishUnlessTheLanguageBeginsWithZh)
{
    struct Case { const char* language; bool english; };
    const Case cases[] = {
        { "zh", false }, { "ZH", false }, { "zh_CN", false }, { "Zh-Hans", false },
        { "en", true }, { "en_US", true }, { "", true }, { "z", true }, { "xzh", true },
    };
    for (auto& c : cases)
        EXPECT_EQ (is_english_language (c.language), c.english) << c.language;
}

TEST (LanguageFlag, PicksTheLanguageFolder)
{
    auto saved = english_ui;
    english_ui = 1;
    EXPECT_EQ (language_folder(), "kten\\");
    english_ui = 0;
    EXPECT_EQ (language_folder(), "ktcn\\");
    english_ui = saved;
}

TEST (SettingsKeys, DefaultsWithoutAFileAndTheLanguageSwitch)
{
    ScopedProgramFolder program;
    EXPECT_EQ (read_settings_int ("pset", "pmode", 1), 1);
    EXPECT_EQ (read_settings_int ("sset", "mode", 128), 128);
    EXPECT_EQ (read_pset_int ("language", 1), 1);

    write_language_off();
    EXPECT_EQ (read_pset_int ("language", 1), 0);
    EXPECT_TRUE (program.settingsFile().loadFileAsString().contains ("language=0"));
}

TEST (SettingsKeys, LanguageSwitchWithoutTheFolderChangesNothing)
{
    ScopedProgramFolder program;
    program.file ("\\setting").deleteRecursively();
    write_language_off();
    EXPECT_FALSE (program.file ("\\setting").exists());
    EXPECT_EQ (read_pset_int ("language", 1), 1);
}

TEST (DeviceName, DefaultsToKT)
{
    EXPECT_EQ (get_device_name(), "KT");
    set_device_name ("ZR7");
    EXPECT_EQ (get_device_name(), "ZR7");
    set_device_name ("KT");
}
