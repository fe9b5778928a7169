// A second start reaching the running panel the way the real program is set up (the
// framework's instance lock and its own broadcast listener, JUCEApplicationBase::initialiseApp,
// beside our channel): the hidden main window comes back, once, in either interface language.
// Runs apart from the other Windows tests (its own ctest entry), as it takes the instance
// lock and listens to every second start in the Wine prefix.
#include <gtest/gtest.h>
#include "app/MainHostWindow.h"
#include "app/PluginHostApp.h"
#include "core/process_globals.h"
#include "support/program_folder.h"

namespace
{
    struct CountingApp : public PluginHostApp
    {
        void anotherInstanceStarted (const juce::String& commandLine) override
        {
            ++starts;
            lastCommandLine = commandLine;
            PluginHostApp::anotherInstanceStarted (commandLine);
        }

        int starts = 0;
        juce::String lastCommandLine;
    };

    // What a second start sends, from a process of its own (JUCE's broadcast); true once the
    // sender has ended. The message loop runs meanwhile: the broadcast waits for this
    // process's message window to take it.
    bool secondStartSends (const juce::String& text)
    {
        auto sender = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                          .getSiblingFile ("win_test_broadcaster.exe");
        juce::ChildProcess process;
        return process.start (juce::StringArray { sender.getFullPathName(), text }) && run_until ([&]
                                                                                                  { return ! process.isRunning(); },
                                                                                                  20000);
    }

    // One more turn of the message loop, so what the broadcast queued has been handled.
    void handleQueuedMessages()
    {
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done]
                                         { *done = true; });
        run_until ([done]
                   { return *done; },
                   5000);
    }
}

TEST (WinSecondStart, HiddenWindowComesBackOnceInEitherLanguage)
{
    ScopedProgramFolder program;
    program.writeSettings ("[pset]\r\nlanguage=0\r\n");
    english_ui = 0;   // as at a real start: the language is not known when the lock is taken

    CountingApp app;
    // As JUCEApplicationBase::main starts the program.
    ASSERT_TRUE (static_cast<juce::JUCEApplicationBase&> (app).initialiseApp()) << "another panel holds the instance lock";
    auto& window = *app.mainWindow;

    const auto text = juce::String::fromUTF8 ("塔沃控制面板/") + "--from a second start";
    for (int english : { 0, 1 })
    {
        SCOPED_TRACE (english ? "English interface" : "Chinese interface");
        english_ui = english;   // the running instance's name follows its language
        const int before = app.starts;

        window.closeButtonPressed();
        ASSERT_FALSE (window.isVisible());

        ASSERT_TRUE (secondStartSends (text));
        handleQueuedMessages();
        EXPECT_TRUE (window.isVisible());
        EXPECT_EQ (app.starts - before, 1);
        EXPECT_EQ (app.lastCommandLine, "--from a second start");
    }

    english_ui = 0;
    app.shutdownApp();
}
