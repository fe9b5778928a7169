// Process entry: hands control to the JUCE application framework.
#include "app/PluginHostApp.h"
#include "platform/instance_channel.h"

#if JUCE_WINDOWS
#include <windows.h>

int WINAPI wWinMain (HINSTANCE, HINSTANCE, LPWSTR, int)
{
    juce::JUCEApplicationBase::createInstance = &createApplication;
    return juce::JUCEApplicationBase::main();
}
#else
int main (int argc, char* argv[])
{
    juce::JUCEApplicationBase::createInstance = &createApplication;

    // JUCE's hand-over to a running instance does nothing here: ours carries it.
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));
    if (platform::InstanceChannel::sendToRunningInstance (PluginHostApp::instanceName() + "/" + args.joinIntoString (" ")))
        return 0;

    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
#endif
