#pragma once
// Shared by the skin tests: a program folder with tiny solid-colour pictures, and
// helpers to read back what a look drew.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include "support/program_folder.h"
#include "core/app_state.h"

namespace skin_test
{
    // A process-wide value set for one test and put back afterwards.
    template <typename T>
    struct ScopedValue
    {
        ScopedValue (T& target, T value) : ref (target), old (target) { ref = value; }
        ~ScopedValue() { ref = old; }
        T& ref;
        T old;
    };

    inline juce::Image blank (int w, int h)
    {
        return juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
    }

    inline bool near (juce::Colour a, juce::Colour b, int tolerance = 6)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }

    inline std::string describe (juce::Colour c)
    {
        return c.toDisplayString (true).toStdString();
    }

    // Distinct opaque colours for the four pictures of a look, and a second set.
    const juce::Colour firstSet[4]  { juce::Colour (0xffff0000), juce::Colour (0xff00ff00), juce::Colour (0xff0000ff), juce::Colour (0xffffff00) };
    const juce::Colour secondSet[4] { juce::Colour (0xff00ffff), juce::Colour (0xffff00ff), juce::Colour (0xffff8000), juce::Colour (0xff8000ff) };

    // A throw-away program folder; the image cache is emptied around each test so no
    // picture of an earlier test is seen.
    class SkinFolder
    {
    public:
        SkinFolder()  { juce::ImageCache::releaseUnusedImages(); }
        ~SkinFolder() { juce::ImageCache::releaseUnusedImages(); }

        // A w × h picture of one colour at a backslash path under the program folder
        // (".jpg" names get JPEG data, anything else PNG).
        void write (const juce::String& backslashPath, juce::Colour c, int w = 8, int h = 8) const
        {
            auto image = blank (w, h);
            image.clear (image.getBounds(), c);
            auto file = program.file (backslashPath);
            file.getParentDirectory().createDirectory();
            file.deleteFile();
            juce::FileOutputStream out (file);
            if (file.hasFileExtension ("jpg"))
                juce::JPEGImageFormat().writeImageToStream (image, out);
            else
                juce::PNGImageFormat().writeImageToStream (image, out);
        }

        // The same under the skin folder of the current language.
        void writeSkin (const juce::String& name, juce::Colour c, int w = 8, int h = 8) const
        {
            write ("\\ui\\" + language_folder() + name, c, w, h);
        }

        ScopedProgramFolder program;
    };
}
