#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

// The default look of every window of the panel: a title bar painted from one skin
// picture (no title text, no icon) with three image buttons on it. The picture follows
// the main window's width (wide_window), read afresh at every paint. Everything else is
// JUCE's V3 look, with the panel's font mapped to a face that has the Chinese glyphs.
class dialog_lookfeel : public juce::LookAndFeel_V3
{
public:
    dialog_lookfeel();

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h,
                                     int titleSpaceX, int titleSpaceW,
                                     const juce::Image* icon, bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&,
                                        int titleBarX, int titleBarY, int titleBarW, int titleBarH,
                                        juce::Button* minimiseButton, juce::Button* maximiseButton,
                                        juce::Button* closeButton,
                                        bool positionTitleBarButtonsOnLeft) override;

    // The title picture for the current width: "PANEL\title.jpg" wide, "PANEL\title1.jpg" narrow.
    static juce::String titleImage();

    // Skin folders and file names of the title buttons.
    struct TitleButtonImages
    {
        const char* folder;
        const char* normal;
        const char* over;
        const char* down;
    };
    static const TitleButtonImages closeImages, effectsImages, updateImages;

    static constexpr int secondButtonWidth = 94;
};
