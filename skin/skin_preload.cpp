#include "skin/skin_preload.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "platform/paths.h"
#include <atomic>
#include <thread>

namespace
{
    // Four decoders in all: more only contend for memory and the allocator.
    int decoder_threads (int pictures)
    {
        return juce::jlimit (1, 4, juce::jmin (juce::SystemStats::getNumCpus(), pictures / 8));
    }

    juce::File skin_folder (const juce::String& languageFolder)
    {
        return platform::program_file ("\\ui\\" + languageFolder);
    }
}

// Pictures decoded on threads of their own, outside the image cache (which belongs to the
// framework, not started yet): the cache gets them on the main thread, in take().
class SkinPreload
{
public:
    SkinPreload (const juce::File& skinFolder, const juce::StringArray& folders)
        : root (skinFolder)
    {
        threads.emplace_back ([this, folders]
        {
            // Listing the folders is part of the work the main thread is spared.
            for (auto& folder : folders)
                files.addArray (root.getChildFile (folder).findChildFiles (juce::File::findFiles, true, "*.png;*.jpg",
                                                                           juce::File::FollowSymlinks::no));
            images.resize ((size_t) files.size());

            std::vector<std::thread> helpers;
            for (int i = 1; i < decoder_threads (files.size()); ++i)
                helpers.emplace_back ([this] { decode(); });
            decode();
            for (auto& t : helpers)
                t.join();
        });
    }

    ~SkinPreload()
    {
        for (auto& t : threads)
            t.join();
    }

    // Waits for the decoding and puts what it made into the image cache (where the cache has
    // no picture of that file yet), if it was made for this skin folder.
    void take (const juce::File& skinFolder)
    {
        for (auto& t : threads)
            t.join();
        threads.clear();
        if (skinFolder != root)
            return;

        for (int i = 0; i < files.size(); ++i)
        {
            const auto hash = files.getReference (i).hashCode64();   // as ImageCache::getFromFile keys it
            if (images[(size_t) i].isValid() && juce::ImageCache::getFromHashCode (hash).isNull())
                juce::ImageCache::addImageToCache (images[(size_t) i], hash);
        }
    }

private:
    void decode()
    {
        for (int i = next++; i < files.size(); i = next++)
            images[(size_t) i] = juce::ImageFileFormat::loadFrom (files.getReference (i));
    }

    const juce::File root;
    juce::Array<juce::File> files;
    std::vector<juce::Image> images;
    std::atomic<int> next { 0 };
    std::vector<std::thread> threads;
};

void begin_skin_preload (const juce::String& languageFolder, const juce::StringArray& folders)
{
    if (skin_start_preload == nullptr)
        skin_start_preload = new SkinPreload (skin_folder (languageFolder), folders);
}

juce::Array<juce::Image> preload_skin_pictures (const juce::StringArray& folders)
{
    const auto skinFolder = skin_folder (language_folder());
    if (auto* begun = std::exchange (skin_start_preload, nullptr))
    {
        begun->take (skinFolder);
        delete begun;
    }

    juce::Array<juce::File> files;
    for (auto& folder : folders)
        files.addArray (skinFolder.getChildFile (folder).findChildFiles (juce::File::findFiles, true, "*.png;*.jpg",
                                                                         juce::File::FollowSymlinks::no));

    // The image cache is safe to use from any thread, and each decode is independent; the
    // pictures begun early are found there at once.
    std::vector<juce::Image> images ((size_t) files.size());
    std::atomic<int> next { 0 };
    auto work = [&]
    {
        for (int i = next++; i < files.size(); i = next++)
            images[(size_t) i] = juce::ImageCache::getFromFile (files.getReference (i));
    };

    std::vector<std::thread> threads;
    for (int i = 1; i < decoder_threads (files.size()); ++i)
        threads.emplace_back (work);
    work();
    for (auto& t : threads)
        t.join();

    return juce::Array<juce::Image> (images.data(), (int) images.size());
}
