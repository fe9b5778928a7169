// libFuzzer target: the effect document loader (what "load default", "load new effect"
// and the file menu run on a .filtergraph file) on arbitrary bytes, then the document
// written back. The vst folder is empty, so plug-in entries fail as a missing plug-in does.
#include "effects/FilterGraph.h"
#include "effects/InternalPluginFormat.h"
#include "platform/paths.h"
#include <cstdint>

namespace
{
    struct Loader
    {
        Loader()
        {
            juce::MessageManager::getInstance();   // the document's change messages need one
            folder.getChildFile ("vst").createDirectory();
            folder.getChildFile ("effect").createDirectory();
            platform::set_program_folder_for_testing (folder);
            formats.addFormat (new juce::VSTPluginFormat());
            formats.addFormat (new InternalPluginFormat());
            graph = std::make_unique<FilterGraph> (formats);
        }

        juce::TemporaryFile programFolder;
        juce::File folder { programFolder.getFile() };
        juce::File document { folder.getChildFile ("effect/fuzz.filtergraph") };
        juce::AudioPluginFormatManager formats;
        std::unique_ptr<FilterGraph> graph;
    };

    Loader& loader()
    {
        static Loader instance;
        return instance;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& l = loader();
    l.document.replaceWithData (data, size);
    if (l.graph->loadFrom (l.document, false, false).wasOk())
        l.graph->graphToXml();
    return 0;
}
