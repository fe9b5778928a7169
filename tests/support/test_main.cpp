// Test main shared by every test binary: JUCE's GUI support is up for the whole run,
// and nothing a test does can reach a panel the user is running.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdlib>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

   #if ! JUCE_WINDOWS
    // A private runtime folder: the second-start socket lives there...
    auto runtime = juce::File::createTempFile ("deskpanel-test-runtime");
    runtime.createDirectory();
    setenv ("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8(), 1);
    // ...and a private home: the application properties file is written there.
    auto home = runtime.getChildFile ("home");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
   #endif

    // Without this JUCE does not install its X error handlers outside an application.
    juce::JUCEApplicationBase::createInstance = [] { return (juce::JUCEApplicationBase*) nullptr; };

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        result = RUN_ALL_TESTS();
    }

   #if ! JUCE_WINDOWS
    runtime.deleteRecursively();
   #endif
    return result;
}
