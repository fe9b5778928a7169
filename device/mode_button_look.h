#pragma once
// The look of the device page's mode buttons: the skin's mode_btn_lookfeel. Until that look
// is in the tree, a stand-in with the same image roles (p1 over, p2 on, p3 normal,
// p4 disabled) and the same state rule keeps the page drawable.
#if __has_include("skin/mode_btn_lookfeel.h")
 #include "skin/mode_btn_lookfeel.h"
 using mode_button_look = mode_btn_lookfeel;
#else
 #include <juce_gui_basics/juce_gui_basics.h>
 #include "app/app_state.h"
 #include "platform/paths.h"

class mode_button_look : public juce::LookAndFeel_V3
{
public:
    void setImages (const juce::String& p1, const juce::String& p2, const juce::String& p3, const juce::String& p4)
    {
        over = skinImage (p1);
        on = skinImage (p2);
        normal = skinImage (p3);
        disabled = skinImage (p4);
    }

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isOver, bool isDown) override
    {
        drawTickBox (g, button, 0, 0, 128, 30, button.getToggleState(), button.isEnabled(), isOver, isDown);
    }

    void drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                      bool ticked, bool enabled, bool isOver, bool) override
    {
        const auto& image = ! enabled ? disabled : ticked ? on : isOver ? over : normal;
        if (image.isValid())
            g.drawImageAt (image, 0, 0);
    }

private:
    static juce::Image skinImage (const juce::String& name)
    {
        return juce::ImageCache::getFromFile (platform::program_file ("\\ui\\" + language_folder() + name));
    }

    juce::Image over, on, normal, disabled;
};
#endif
