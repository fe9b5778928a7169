// Test main shared by every test binary: JUCE's GUI support is up for the whole run,
// and nothing a test does can reach a panel the user is running.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdlib>
#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

   #if ! JUCE_WINDOWS
    // A private runtime folder (closed to others, or the panel would not use it): the
    // second-start socket lives there...
    auto runtime = juce::File::createTempFile ("deskpanel-test-runtime");
    runtime.createDirectory();
    chmod (runtime.getFullPathName().toRawUTF8(), 0700);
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
