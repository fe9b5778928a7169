#include "skin/dialog_lookfeel.h"
#include "skin/skin_image.h"
#include "core/app_state.h"
#include "core/process_globals.h"
#include "platform/cjk_font.h"

// The minimise button is the effects button (it widens the main window); the maximise
// button carries the update picture.
const dialog_lookfeel::TitleButtonImages dialog_lookfeel::closeImages   { "title\\off\\",    "1.png", "3.png", "4.png" };
const dialog_lookfeel::TitleButtonImages dialog_lookfeel::effectsImages { "title\\texiao\\", "1.png", "3.png", "4.png" };
const dialog_lookfeel::TitleButtonImages dialog_lookfeel::updateImages  { "title\\update\\", "4.png", "3.png", "4.png" };

dialog_lookfeel::dialog_lookfeel() = default;

juce::Typeface::Ptr dialog_lookfeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto face = platform::typeface_for (font))
        return face;
    return LookAndFeel_V3::getTypefaceForFont (font);
}

juce::String dialog_lookfeel::titleImage()
{
    return wide_window != 0 ? "PANEL\\title.jpg" : "PANEL\\title1.jpg";
}

void dialog_lookfeel::drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics& g, int, int,
                                                  int, int, const juce::Image*, bool)
{
    skin::draw_image_at (g, skin::skin_image (titleImage()));
}

juce::Button* dialog_lookfeel::createDocumentWindowButton (int buttonType)
{
    const TitleButtonImages* images = buttonType == juce::DocumentWindow::closeButton    ? &closeImages
                                    : buttonType == juce::DocumentWindow::minimiseButton ? &effectsImages
                                    : buttonType == juce::DocumentWindow::maximiseButton ? &updateImages
                                                                                         : nullptr;
    if (images == nullptr)
        return LookAndFeel_V3::createDocumentWindowButton (buttonType);

    const juce::String folder (images->folder);
    skin::skin_loader load;
    const auto clear = juce::Colours::transparentBlack;

    auto* button = new juce::ImageButton();
    button->setImages (false, false, false,
                       load (folder + images->normal), 1.0f, clear,
                       load (folder + images->over),   1.0f, clear,
                       load (folder + images->down),   1.0f, clear,
                       0.0f);
    return button;
}

void dialog_lookfeel::positionDocumentWindowButtons (juce::DocumentWindow&,
                                                     int titleBarX, int titleBarY, int titleBarW, int titleBarH,
                                                     juce::Button* minimiseButton, juce::Button* maximiseButton,
                                                     juce::Button* closeButton, bool onLeft)
{
    const int bw = titleBarH - titleBarH / 8;
    int x = onLeft ? titleBarX + 4 : titleBarX + titleBarW - bw - bw / 4;

    if (closeButton != nullptr)
    {
        closeButton->setBounds (x, titleBarY, bw, titleBarH);
        x += onLeft ? bw : -(bw + bw / 4);
    }

    // The second button is the wide one: on the right that is the update button.
    if (auto* second = onLeft ? minimiseButton : maximiseButton)
    {
        second->setBounds (x + bw - secondButtonWidth, titleBarY, secondButtonWidth, titleBarH);
        x += onLeft ? 98 : -98;
    }

    if (auto* third = onLeft ? maximiseButton : minimiseButton)
        third->setBounds (x, titleBarY, bw, titleBarH);
}
