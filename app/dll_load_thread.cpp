#include "app/dll_load_thread.h"
#include "platform/paths.h"

void dll_load_thread::run()
{
    for (auto& file : platform::program_file ("\\vst\\").findChildFiles (juce::File::findFiles, true, "*.dll",
                                                                         juce::File::FollowSymlinks::no))
    {
        auto* library = new juce::DynamicLibrary();   // kept loaded for the life of the process
        library->open (file.getFullPathName());
    }
}
