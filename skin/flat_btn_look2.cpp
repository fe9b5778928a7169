#include "skin/flat_btn_look2.h"
#include "skin/skin_image.h"

void flat_btn_look2::setImages (const juce::String& p1, const juce::String& p2,
                                const juce::String& p3, const juce::String& p4)
{
    skin::skin_loader load;
    over     = load.onFirstUse (p1);
    down     = load.onFirstUse (p2);
    normal   = load.onFirstUse (p3);
    disabled = load.onFirstUse (p4);
}

void flat_btn_look2::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                           bool isMouseOverButton, bool isButtonDown)
{
    const auto& image = ! button.isEnabled() ? disabled.get()
                      : isButtonDown         ? down.get()
                      : isMouseOverButton    ? over.get()
                                             : normal.get();
    skin::draw_image_at (g, image);
}

flat_btn_look2::TextPlacement flat_btn_look2::placeText (int w, int h, bool connectedOnLeft, bool connectedOnRight)
{
    const float fontHeight = juce::jmin ((float) h * 0.7f, 17.0f);

    const int yIndent = juce::jmin (4, juce::roundToInt ((float) h * 0.3f));
    const int cornerSize = juce::jmin (h, w) / 2;
    const int fontIndent = juce::roundToInt (fontHeight * 0.5f);
    const int leftIndent  = juce::jmin (fontIndent, 2 + cornerSize / (connectedOnLeft  ? 4 : 2));
    const int rightIndent = juce::jmin (fontIndent, 2 + cornerSize / (connectedOnRight ? 4 : 2));

    // Low buttons get their text 2 pixels further down: it sits better on the images.
    const int y = yIndent + (h <= 20 ? 2 : 0);
    return { fontHeight, { leftIndent, y, w - leftIndent - rightIndent, h - 2 * yIndent } };
}

void flat_btn_look2::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    auto placement = placeText (button.getWidth(), button.getHeight(),
                                button.isConnectedOnLeft(), button.isConnectedOnRight());

    g.setFont (juce::Font (placement.fontHeight));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId)
                       .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.drawFittedText (button.getButtonText(), placement.area, juce::Justification::centred, 2, 0.7f);
}
