#include "support/screen_grab.h"

#if ! JUCE_WINDOWS   // the X server's view: the Linux build's whole-program tests
juce::File screenshots_folder()
{
    // Test binaries live in <build>/tests.
    auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("screenshots");
    folder.createDirectory();
    return folder;
}

juce::Image grab_window (const juce::String& windowId, const juce::File& target)
{
    juce::ChildProcess import;
    target.deleteFile();
    if (! import.start (juce::StringArray { "import", "-window", windowId, target.getFullPathName() }, 0))
        return {};
    import.waitForProcessToFinish (10000);
    return juce::ImageFileFormat::loadFrom (target);
}

bool grab_until (const juce::String& windowId, const juce::File& target, std::function<bool (const juce::Image&)> condition)
{
    // A bound in time, not in attempts: on a loaded machine a single grab can take a second.
    const auto end = juce::Time::getMillisecondCounter() + 30000;
    for (;;)
    {
        const auto shot = grab_window (windowId, target);
        if (shot.isValid() && condition (shot))
            return true;
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::Thread::sleep (100);
    }
}

int count_page_pixels (const juce::Image& shot, juce::Rectangle<int> pageArea, std::function<bool (juce::Colour)> matches)
{
    int n = 0;
    const auto area = pageArea.translated (0, main_window_title_bar).getIntersection (shot.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (matches (shot.getPixelAt (x, y)))
                ++n;
    return n;
}

bool is_accent (juce::Colour c)          { return c.getBlue() > 150 && c.getGreen() > 130 && c.getRed() < 120; }
bool is_connected_green (juce::Colour c) { return c.getGreen() > 160 && c.getRed() < 110 && c.getBlue() < 150; }
#endif
