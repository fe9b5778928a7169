#include "pages/main_page_rules.h"
#include "core/app_state.h"

int device_model_class (const juce::String& modelName)
{
    if (modelName == "KT4" || modelName == "KT4X")
        return 1;
    if (modelName == "ZR7" || modelName == "ZR5")
        return 2;
    return 0;
}

int get_device_model_class()
{
    return device_model_class (get_device_name());
}

juce::String level_percent_text (int level)
{
    return juce::String::formatted ("%d%%", level * 100 / 8);
}

int start_page_code (int storedMode)
{
    return storedMode == page_codes::devicePageBit || (storedMode >= 0 && storedMode <= page_codes::about)
               ? storedMode : page_codes::devicePageBit;
}

int noise_button_for (std::uint8_t noiseReduction, std::uint8_t aiNoiseReduction)
{
    if (noiseReduction == 0 && aiNoiseReduction == 0)
        return -1;
    if (aiNoiseReduction == 0)
        return noiseReduction < 10 ? 0 : 1;
    if (noiseReduction == 0)
        return aiNoiseReduction == 1 ? 2 : 3;
    return 0;   // both set (never after an edit of ours): the plain noise reduction shows
}

int duck_button_for (std::uint8_t duckLevel)
{
    if (duckLevel == 0)
        return -1;
    return juce::jmin ((int) duckLevel, 3) - 1;
}

HeadPicture head_picture (std::uint8_t headSwitch, std::uint8_t headState)
{
    if (headSwitch != 1)
        return HeadPicture::close;
    switch (headState)
    {
        case 0:  return HeadPicture::close;
        case 1:  return HeadPicture::work;
        case 2:  return HeadPicture::pair;
        default: return HeadPicture::keep;
    }
}

MainPicture main_picture_on_refresh (std::uint8_t mainState)
{
    if (mainState == 1) return MainPicture::connected;
    if (mainState == 2) return MainPicture::pair;
    return MainPicture::keep;
}

MainPicture main_picture_on_battery (std::uint8_t mainState)
{
    auto picture = main_picture_on_refresh (mainState);
    return picture == MainPicture::keep ? MainPicture::unconnect : picture;
}

int battery_look_for (const juce::String& argument)
{
    for (int n = 1; n <= 6; ++n)
        if (argument == juce::String (n))
            return n;
    return 0;
}
