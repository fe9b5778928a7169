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
    // Files that gave no picture, each with the size and time it had then: asked for again
    // (a look may ask at every paint) they are neither read nor reported again until they change.
    class UnusableFiles
    {
    public:
        static UnusableFiles& get()
        {
            static auto* files = never_deleted<UnusableFiles>();   // pictures load on helper threads too
            return *files;
        }

        static juce::String stampOf (const juce::File& file)
        {
            return juce::String (file.getSize()) + "/" + juce::String (file.getLastModificationTime().toMilliseconds());
        }

        bool contains (const juce::File& file, const juce::String& stamp)
        {
            std::lock_guard<std::mutex> l (lock);
            auto found = stamps.find (file.getFullPathName());
            return found != stamps.end() && found->second == stamp;
        }

        void add (const juce::File& file, const juce::String& stamp)
        {
            std::lock_guard<std::mutex> l (lock);
            stamps[file.getFullPathName()] = stamp;
        }

    private:
        std::mutex lock;
        std::map<juce::String, juce::String> stamps;
    };
}

juce::Image read_image (const juce::File& file)
{
    auto& unusable = UnusableFiles::get();
    const auto stamp = UnusableFiles::stampOf (file);
    if (unusable.contains (file, stamp))
        return {};

    juce::Image image;
    juce::MemoryBlock bytes;
    juce::String whyNot = "not a regular file of at most 64 MiB";
    switch (platform::read_regular_file (file, maxImageFileBytes, bytes))
    {
        case platform::FileKind::missing: return {};
        case platform::FileKind::regular: image = decode_image (bytes.getData(), bytes.getSize(), whyNot); break;
        case platform::FileKind::refused: break;
    }

    if (image.isNull())
    {
        unusable.add (file, stamp);
        platform::debug_output ("skin: " + file.getFullPathName() + ": " + whyNot + "; drawn as missing\n");
    }
    return image;
}

juce::Image load_image (const juce::File& file)
{
    // The same key JUCE's getFromFile uses, so both would share one decoded picture.
    auto image = juce::ImageCache::getFromHashCode (file.hashCode64());
    if (image.isNull())
    {
        image = read_image (file);
        cache_image (file, image);
    }
    return image;
}

void cache_image (const juce::File& file, const juce::Image& image)
{
    if (image.isValid())
        juce::ImageCache::addImageToCache (image, file.hashCode64());
}

skin_loader::skin_loader()
    : folder ("\\ui\\" + language_folder())
{
}

juce::Image skin_loader::operator() (const juce::String& name) const
{
    return program_image (folder + name);
}

PictureOnFirstUse skin_loader::onFirstUse (const juce::String& name) const
{
    return PictureOnFirstUse (platform::program_file (folder + name));
}

const juce::Image& PictureOnFirstUse::get() const
{
    if (! std::exchange (lookedUp, true) && file != juce::File())
        image = load_image (file);
    return image;
}

juce::Image skin_image (const juce::String& name)
{
    return skin_loader() (name);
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
