#include "skin/combox_look_blue.h"
#include "skin/skin_image.h"

void combox_look_blue::setImages (const juce::String& p1, const juce::String& p2,
                                  const juce::String& p3, const juce::String& p4)
{
    skin::skin_loader load;
    normal   = load.onFirstUse (p1);
    down     = load.onFirstUse (p2);
    spare    = load.onFirstUse (p3);
    disabled = load.onFirstUse (p4);
}

void combox_look_blue::drawComboBox (juce::Graphics& g, int, int, bool isButtonDown,
                                     int, int, int, int, juce::ComboBox& box)
{
    const auto& image = ! box.isEnabled() ? disabled.get()
                      : isButtonDown      ? down.get()
                                          : normal.get();
    skin::draw_image_at (g, image);
}

juce::Font combox_look_blue::getComboBoxFont (juce::ComboBox& box)
{
    return juce::Font (juce::jmin ((float) box.getHeight() * 0.85f, 16.0f));
}
