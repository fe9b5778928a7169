#include "skin/skin_preload.h"
#include "core/app_state.h"
#include "platform/paths.h"
#include "skin/skin_image.h"
#include <atomic>
#include <thread>

juce::Array<juce::Image> preload_skin_pictures (const juce::StringArray& folders)
{
    juce::Array<juce::File> files;
    const auto skinFolder = platform::program_file ("\\ui\\" + language_folder());
    for (auto& folder : folders)
        files.addArray (skinFolder.getChildFile (folder).findChildFiles (juce::File::findFiles, true, "*.png", juce::File::FollowSymlinks::no));

    // The loader and the image cache are safe to use from any thread, and each decode is independent.
    std::vector<juce::Image> images ((size_t) files.size());
    std::atomic<int> next { 0 };
    auto work = [&]
    {
        for (int i = next++; i < files.size(); i = next++)
            images[(size_t) i] = skin::load_image (files.getReference (i));
    };

    // Four decoders in all: more only contend for memory and the allocator.
    const int helpers = juce::jlimit (0, 3, juce::jmin (juce::SystemStats::getNumCpus(), files.size() / 8) - 1);
    std::vector<std::thread> threads;
    for (int i = 0; i < helpers; ++i)
        threads.emplace_back (work);
    work();
    for (auto& t : threads)
        t.join();

    return juce::Array<juce::Image> (images.data(), (int) images.size());
}
