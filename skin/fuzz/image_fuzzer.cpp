// Any bytes as a skin picture: skin::decode_image must come back (a picture within the
// limits, or none), whatever libpng and libjpeg meet.
#include "skin/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::String whyNot;
    auto image = skin::decode_image (data, size, whyNot);
    if (image.isValid())
    {
        if (image.getWidth() > skin::maxImageSide || image.getHeight() > skin::maxImageSide
            || (juce::int64) image.getWidth() * image.getHeight() > skin::maxImagePixels)
            __builtin_trap();
        (void) image.getPixelAt (image.getWidth() - 1, image.getHeight() - 1);   // every row was written
    }
    else if (whyNot.isEmpty())
    {
        __builtin_trap();   // a refusal always says why
    }
    return 0;
}
