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

    // JUCE's instance lock here is machine-wide and its hand-over does nothing: ours
    // is per user and carries the command line to the running instance.
    if (! platform::InstanceChannel::acquireInstanceLock())
    {
        juce::StringArray args;
        for (int i = 1; i < argc; ++i)
            args.add (juce::CharPointer_UTF8 (argv[i]));
        auto message = PluginHostApp::instanceName() + "/" + args.joinIntoString (" ");

        // The running one may still be starting: give it a moment to listen.
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            if (platform::InstanceChannel::sendToRunningInstance (message))
                break;
            juce::Thread::sleep (100);
        }
        return 0;
    }

    // The window system takes a while to set up on this thread: the first page's pictures
    // are decoded meanwhile.
    PluginHostApp::beginStartUpWork();
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
#endif
