#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// Skin images come from the program folder: "\ui\" + language folder + a name for the
// skin proper, a few fixed pictures straight under the program folder. Every picture the
// panel shows is loaded by load_image: decoded once and kept in JUCE's image cache while it
// is in use. A missing file gives a null image, which draws nothing and is not reported; a
// damaged picture, one over the size limits (image_decoder.h) or anything but a regular
// file gives the same null image and one line on the debugger output, once per file.
namespace skin
{
    // The one loader of pictures: through the image cache, decoded by decode_image. With a
    // `part`, only that area of the file's picture is decoded and kept (a background of which
    // some components show one side, others the other), cached apart from the whole.
    juce::Image load_image (const juce::File& file, juce::Rectangle<int> part = {});

    // load_image's two halves, for decoding before the framework (and its image cache) runs:
    // read_image reads and decodes (reporting a damaged file as load_image does) and touches
    // no cache; cache_image puts a valid picture into the cache under its key.
    juce::Image read_image (const juce::File& file, juce::Rectangle<int> part = {});
    void cache_image (const juce::File& file, const juce::Image& image, juce::Rectangle<int> part = {});

    // The image cache's key of a file's picture, or of a part of it.
    juce::int64 image_cache_key (const juce::File& file, juce::Rectangle<int> part = {});

    // A picture decoded when it is first asked for, then held. A button's look names a picture
    // for each of its states, and most states of most buttons (and every button of a page not
    // shown yet) are never drawn at start, many never in a session: decoding them all when the
    // looks are made cost start-up time and a few megabytes for nothing. Asked for from the
    // message thread only, as painting is. A file that gives no picture is not looked up again.
    class PictureOnFirstUse
    {
    public:
        PictureOnFirstUse() = default;
        explicit PictureOnFirstUse (const juce::File& source) : file (source) {}

        const juce::Image& get() const;
        const juce::File& getFile() const { return file; }

    private:
        juce::File file;
        mutable juce::Image image;
        mutable bool lookedUp = false;
    };

    // Resolves names against the skin folder, which it forms once when made.
    class skin_loader
    {
    public:
        skin_loader();
        juce::File file (const juce::String& name) const;
        juce::Image operator() (const juce::String& name) const;

        // The same picture, decoded only when it is first drawn (see PictureOnFirstUse).
        PictureOnFirstUse onFirstUse (const juce::String& name) const;

    private:
        juce::String folder;   // "\ui\ktcn\" or "\ui\kten\"
    };

    // One image of the current skin folder ("volVsliser\th2.png"), or a part of it.
    juce::Image skin_image (const juce::String& name, juce::Rectangle<int> part = {});

    // An image under the program folder itself ("\img\...").
    juce::Image program_image (const juce::String& backslashPath);

    // Unscaled, top-left corner at (x, y); a null image draws nothing.
    void draw_image_at (juce::Graphics& g, const juce::Image& image, int x = 0, int y = 0);
}
