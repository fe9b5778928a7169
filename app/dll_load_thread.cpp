#include "app/dll_load_thread.h"
#include "core/process_globals.h"
#include "platform/paths.h"

void dll_load_thread::run()
{
    for (auto& file : platform::program_file ("\\vst\\").findChildFiles (juce::File::findFiles, true, "*.dll",
                                                                         juce::File::FollowSymlinks::no))
    {
        auto* library = never_deleted<juce::DynamicLibrary>();   // kept loaded for the life of the process
        library->open (file.getFullPathName());
    }
}
