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

    struct Picture
    {
        juce::File file;
        juce::Rectangle<int> part;
    };

    // A folder's pictures, all its subfolders' included; or, for "folder\\name" (where the
    // name may be a pattern such as "*.png"), the matching pictures of that folder alone.
    std::vector<Picture> pictures_in (const juce::File& skinFolder, const SkinPictureList& entries)
    {
        std::vector<Picture> pictures;
        for (auto& entry : entries)
        {
            const bool wholeFolder = ! entry.name.containsChar ('\\');
            const auto folderName = wholeFolder ? entry.name : entry.name.upToLastOccurrenceOf ("\\", false, false);
            const auto folder = skinFolder.getChildFile (folderName.replaceCharacter ('\\', '/'));   // "eq\\Radio"
            const auto pattern = wholeFolder ? juce::String ("*.png;*.jpg") : entry.name.fromLastOccurrenceOf ("\\", false, false);
            for (auto& file : folder.findChildFiles (juce::File::findFiles, wholeFolder, pattern, juce::File::FollowSymlinks::no))
                pictures.push_back ({ file, entry.part });
        }
        return pictures;
    }

    // Each picture decoded by `decode`, shared out among up to four threads (this one
    // included): more only contend for memory and the allocator. Each decode is independent.
    std::vector<juce::Image> decode_all (const std::vector<Picture>& pictures,
                                         juce::Image (*decode) (const juce::File&, juce::Rectangle<int>))
    {
        const int count = (int) pictures.size();
        std::vector<juce::Image> images (pictures.size());
        std::atomic<int> next { 0 };
        auto work = [&]
        {
            for (int i = next++; i < count; i = next++)
                images[(size_t) i] = decode (pictures[(size_t) i].file, pictures[(size_t) i].part);
        };

        std::vector<std::thread> helpers;
        const int threads = juce::jlimit (1, 4, juce::jmin (juce::SystemStats::getNumCpus(), count / 8));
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
    SkinPreload (const juce::File& skinFolder, const SkinPictureList& toDecode)
        : root (skinFolder),
          entries (toDecode),
          // Listing the folders is part of the work the main thread is spared.
          worker ([this]
          {
              pictures = pictures_in (root, entries);
              images = decode_all (pictures, skin::read_image);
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
    std::optional<juce::Array<juce::Image>> take (const juce::File& skinFolder, const SkinPictureList& wanted)
    {
        if (worker.joinable())
            worker.join();
        if (skinFolder != root)
            return std::nullopt;

        juce::Array<juce::Image> cached;
        for (size_t i = 0; i < pictures.size(); ++i)
        {
            const auto& [file, part] = pictures[i];
            auto image = juce::ImageCache::getFromHashCode (skin::image_cache_key (file, part));
            if (image.isNull())
            {
                image = images[i];
                skin::cache_image (file, image, part);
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
    const SkinPictureList entries;
    std::vector<Picture> pictures;
    std::vector<juce::Image> images;
    std::thread worker;   // last: it starts at once and uses the members above
};

void begin_skin_preload (const juce::String& languageFolder, const SkinPictureList& entries)
{
    if (skin_start_preload == nullptr)
        skin_start_preload = new SkinPreload (skin_folder (languageFolder), entries);
}

juce::Array<juce::Image> preload_skin_pictures (const SkinPictureList& entries)
{
    const auto skinFolder = skin_folder (language_folder());
    if (auto* begun = std::exchange (skin_start_preload, nullptr))
    {
        const auto taken = begun->take (skinFolder, entries);
        delete begun;
        if (taken.has_value())
            return *taken;
    }

    // The loader and the image cache are safe to use from any thread; the pictures begun
    // early are found in the cache at once.
    auto images = decode_all (pictures_in (skinFolder, entries), skin::load_image);
    return juce::Array<juce::Image> (images.data(), (int) images.size());
}
