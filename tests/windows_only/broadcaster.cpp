// Sends one text to the running JUCE programs the way a second start of the panel does
// (JUCE's broadcast), so a test can watch it arrive from another process.
#include <juce_events/juce_events.h>

int wmain (int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    juce::ScopedJuceInitialiser_GUI init;
    juce::MessageManager::broadcastMessage (juce::String (argv[1]));
    return 0;
}
