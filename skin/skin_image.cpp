#include "skin/skin_image.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "platform/paths.h"
#include "platform/safe_file.h"
#include "platform/system.h"
#include "skin/image_decoder.h"
#include <map>
#include <mutex>
#include <utility>

namespace skin
{
namespace
{
    // The picture's name among those that gave none, and in the image cache: the file's path,
    // with the area for a part of it.
    juce::String picture_name (const juce::File& file, juce::Rectangle<int> part)
    {
        return part.isEmpty() ? file.getFullPathName() : file.getFullPathName() + " [" + part.toString() + "]";
    }

    // Pictures that gave none, each with the size and time its file had then: asked for again
    // (a look may ask at every paint) they are neither read nor reported again until it changes.
    class UnusablePictures
    {
    public:
        static UnusablePictures& get()
        {
            static auto* files = never_deleted<UnusablePictures>();   // pictures load on helper threads too
            return *files;
        }

        static juce::String stampOf (const juce::File& file)
        {
            return juce::String (file.getSize()) + "/" + juce::String (file.getLastModificationTime().toMilliseconds());
        }

        bool contains (const juce::String& picture, const juce::String& stamp)
        {
            std::lock_guard<std::mutex> l (lock);
            auto found = stamps.find (picture);
            return found != stamps.end() && found->second == stamp;
        }

        void add (const juce::String& picture, const juce::String& stamp)
        {
            std::lock_guard<std::mutex> l (lock);
            stamps[picture] = stamp;
        }

    private:
        std::mutex lock;
        std::map<juce::String, juce::String> stamps;
    };
}

juce::Image read_image (const juce::File& file, juce::Rectangle<int> part)
{
    auto& unusable = UnusablePictures::get();
    const auto picture = picture_name (file, part);
    const auto stamp = UnusablePictures::stampOf (file);
    if (unusable.contains (picture, stamp))
        return {};

    juce::Image image;
    juce::MemoryBlock bytes;
    juce::String whyNot = "not a regular file of at most 64 MiB";
    switch (platform::read_regular_file (file, maxImageFileBytes, bytes))
    {
        case platform::FileKind::missing: return {};
        case platform::FileKind::regular: image = decode_image (bytes.getData(), bytes.getSize(), whyNot, part); break;
        case platform::FileKind::refused: break;
    }

    if (image.isNull())
    {
        unusable.add (picture, stamp);
        platform::debug_output ("skin: " + picture + ": " + whyNot + "; drawn as missing\n");
    }
    return image;
}

juce::Image load_image (const juce::File& file, juce::Rectangle<int> part)
{
    auto image = juce::ImageCache::getFromHashCode (image_cache_key (file, part));
    if (image.isNull())
    {
        image = read_image (file, part);
        cache_image (file, image, part);
    }
    return image;
}

void cache_image (const juce::File& file, const juce::Image& image, juce::Rectangle<int> part)
{
    if (image.isValid())
        juce::ImageCache::addImageToCache (image, image_cache_key (file, part));
}

juce::int64 image_cache_key (const juce::File& file, juce::Rectangle<int> part)
{
    // A whole picture goes under the key JUCE's getFromFile uses, so both would share it.
    return part.isEmpty() ? file.hashCode64() : picture_name (file, part).hashCode64();
}

skin_loader::skin_loader()
    : folder ("\\ui\\" + language_folder())
{
}

juce::File skin_loader::file (const juce::String& name) const
{
    return platform::program_file (folder + name);
}

juce::Image skin_loader::operator() (const juce::String& name) const
{
    return load_image (file (name));
}

PictureOnFirstUse skin_loader::onFirstUse (const juce::String& name) const
{
    return PictureOnFirstUse (file (name));
}

const juce::Image& PictureOnFirstUse::get() const
{
    if (! std::exchange (lookedUp, true) && file != juce::File())
        image = load_image (file);
    return image;
}

juce::Image skin_image (const juce::String& name, juce::Rectangle<int> part)
{
    return load_image (skin_loader().file (name), part);
}

juce::Image program_image (const juce::String& backslashPath)
{
    return load_image (platform::program_file (backslashPath));
}

void draw_image_at (juce::Graphics& g, const juce::Image& image, int x, int y)
{
    if (image.isValid())
        g.drawImageAt (image, x, y);
}
}
