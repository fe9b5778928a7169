// skingen: draws the panel's default skin into a program folder.
//   skingen <program folder>
// Writes ui\ktcn\ and ui\kten\ (texts in Chinese and English) and the pictures that lie
// under the program folder itself. Output depends on nothing but this program and the
// font, so runs are repeatable; files whose bytes are unchanged are left untouched.
#include "skingen.h"
#include "platform/cjk_font.h"
#include <iostream>
#include <set>

namespace skingen
{
juce::Image render (const SkinImage& row, bool english)
{
    juce::Image image (juce::Image::ARGB, row.width, row.height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    const char* text = english ? row.english : row.chinese;
    row.paint (g, { image.getBounds().toFloat(), row.state,
                    text != nullptr ? juce::String (juce::CharPointer_UTF8 (text)) : juce::String(), english });
    return image;
}

namespace
{
    juce::File target (const juce::File& programFolder, const juce::String& backslashPath)
    {
        return juce::File (programFolder.getFullPathName()
                           + backslashPath.replaceCharacter ('\\', juce::File::getSeparatorChar()));
    }

    bool write (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream encoded;
        if (file.hasFileExtension ("jpg"))
        {
            juce::JPEGImageFormat jpeg;
            jpeg.setQuality (0.95f);
            if (! jpeg.writeImageToStream (image, encoded))
                return false;
        }
        else if (! juce::PNGImageFormat().writeImageToStream (image, encoded))
        {
            return false;
        }

        juce::MemoryBlock existing;
        if (file.loadFileAsData (existing) && existing == encoded.getMemoryBlock())
            return true;

        return file.getParentDirectory().createDirectory()
            && file.replaceWithData (encoded.getData(), encoded.getDataSize());
    }
}
}

int main (int argc, char** argv)
{
    using namespace skingen;

    if (argc != 2)
    {
        std::cerr << "usage: skingen <program folder>\n";
        return 2;
    }

    // Without the CJK face the Chinese texts would come out as empty boxes.
    if (platform::typeface_for (juce::Font (12.0f)) == nullptr)
    {
        std::cerr << "skingen: no CJK font (install fonts-wqy-microhei)\n";
        return 1;
    }

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const juce::File programFolder (juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1])));
    int written = 0;

    // Two tables must not draw the same file: the later would silently replace the earlier.
    std::set<juce::String> names;
    for (auto* table : skin_tables())
        for (auto* row = table->rows; row != table->rows + table->count; ++row)
            if (! names.insert (juce::String (juce::CharPointer_UTF8 (row->name))).second)
            {
                std::cerr << "skingen: " << row->name << " is in two skin tables (the second: " << table->area << ")\n";
                return 1;
            }

    for (auto* table : skin_tables())
    {
        for (auto* row = table->rows; row != table->rows + table->count; ++row)
        {
            const juce::String name (juce::CharPointer_UTF8 (row->name));
            const bool perLanguage = ! name.startsWithChar ('\\');

            for (const bool english : { false, true })
            {
                if (! perLanguage && english)
                    break;

                const auto path = perLanguage ? juce::String ("\\ui\\") + (english ? "kten\\" : "ktcn\\") + name : name;
                if (! write (render (*row, english), target (programFolder, path)))
                {
                    std::cerr << "skingen: cannot write " << path << "\n";
                    return 1;
                }
                ++written;
            }
        }
    }

    std::cout << "skingen: " << written << " images in "
              << juce::roundToInt (juce::Time::getMillisecondCounterHiRes() - start) << " ms\n";
    return 0;
}
