#include "skin/skin_preload.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "platform/paths.h"
#include "skin/skin_image.h"
#include <atomic>
#include <optional>
#include <thread>

namespace
{
    juce::File skin_folder (const juce::String& languageFolder)
    {
        return platform::program_file ("\\ui\\" + languageFolder);
    }

    // A folder's pictures, all its subfolders' included; or, for "folder\\name" (where the
    // name may be a pattern such as "*.png"), the matching pictures of that folder alone.
    juce::Array<juce::File> pictures_in (const juce::File& skinFolder, const juce::StringArray& entries)
    {
        juce::Array<juce::File> files;
        for (auto& entry : entries)
        {
            const bool wholeFolder = ! entry.containsChar ('\\');
            const auto folderName = wholeFolder ? entry : entry.upToLastOccurrenceOf ("\\", false, false);
            const auto folder = skinFolder.getChildFile (folderName.replaceCharacter ('\\', '/'));   // "eq\\Radio"
            const auto pattern = wholeFolder ? juce::String ("*.png;*.jpg") : entry.fromLastOccurrenceOf ("\\", false, false);
            files.addArray (folder.findChildFiles (juce::File::findFiles, wholeFolder, pattern, juce::File::FollowSymlinks::no));
        }
        return files;
    }

    // Each file decoded by `decode`, the files shared out among up to four threads (this one
    // included): more only contend for memory and the allocator. Each decode is independent.
    std::vector<juce::Image> decode_all (const juce::Array<juce::File>& files,
                                         juce::Image (*decode) (const juce::File&))
    {
        std::vector<juce::Image> images ((size_t) files.size());
        std::atomic<int> next { 0 };
        auto work = [&]
        {
            for (int i = next++; i < files.size(); i = next++)
                images[(size_t) i] = decode (files.getReference (i));
        };

        std::vector<std::thread> helpers;
        const int threads = juce::jlimit (1, 4, juce::jmin (juce::SystemStats::getNumCpus(), files.size() / 8));
        for (int i = 1; i < threads; ++i)
            helpers.emplace_back (work);
        work();
        for (auto& t : helpers)
            t.join();
        return images;
    }
}

// Pictures decoded on a thread of their own, outside the image cache (which belongs to the
// framework, not started yet): the cache gets them on the main thread, in take().
class SkinPreload
{
public:
    SkinPreload (const juce::File& skinFolder, const juce::StringArray& folders)
        : root (skinFolder),
          entries (folders),
          // Listing the folders is part of the work the main thread is spared.
          worker ([this]
          {
              files = pictures_in (root, entries);
              images = decode_all (files, skin::read_image);
          })
    {
    }

    ~SkinPreload()
    {
        if (worker.joinable())
            worker.join();
    }

    // Waits for the decoding and puts what it made into the image cache (where the cache has
    // no picture of that file yet), if it was made for this skin folder. When it was made for
    // these very entries too, returns the pictures as the cache holds them: listing the
    // folders again would cost the main thread what the preload spared it.
    std::optional<juce::Array<juce::Image>> take (const juce::File& skinFolder, const juce::StringArray& wanted)
    {
        if (worker.joinable())
            worker.join();
        if (skinFolder != root)
            return std::nullopt;

        juce::Array<juce::Image> cached;
        for (int i = 0; i < files.size(); ++i)
        {
            const auto& file = files.getReference (i);
            auto image = juce::ImageCache::getFromHashCode (file.hashCode64());
            if (image.isNull())
            {
                image = images[(size_t) i];
                skin::cache_image (file, image);
            }
            if (image.isValid())
                cached.add (image);
        }
        if (wanted != entries)
            return std::nullopt;
        return cached;
    }

private:
    const juce::File root;
    const juce::StringArray entries;
    juce::Array<juce::File> files;
    std::vector<juce::Image> images;
    std::thread worker;   // last: it starts at once and uses the members above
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
        const auto taken = begun->take (skinFolder, folders);
        delete begun;
        if (taken.has_value())
            return *taken;
    }

    // The loader and the image cache are safe to use from any thread; the pictures begun
    // early are found in the cache at once.
    auto images = decode_all (pictures_in (skinFolder, folders), skin::load_image);
    return juce::Array<juce::Image> (images.data(), (int) images.size());
}
