#include "pages/tarvo_about_set.h"
#include "device/DeviceInfoRecord.h"
#include "pages/device_block_access.h"
#include "pages/main_page_rules.h"
#include "pages/page_controls.h"
#include "skin/skin_image.h"

using namespace about_page;

namespace
{
    void showRecord (const DeviceInfoRecord& record, std::unique_ptr<juce::Label> (&labels)[fieldsShown])
    {
        for (int field = 1; field <= fieldsShown; ++field)
            labels[field - 1]->setText (record.isPresent() ? record.fieldText (field) : juce::String (" "),
                                        juce::dontSendNotification);
    }
}

tarvo_about_set::tarvo_about_set()
{
    for (auto [labels, x] : { std::pair { &leftLabels, leftColumnX }, std::pair { &rightLabels, rightColumnX } })
        for (int i = 0; i < fieldsShown; ++i)
            (*labels)[i] = add_value_label (*this, 17.0f, {}, { x, rowY[rowOfField[i]], 120, 20 });

    refreshFromDevice();
}

tarvo_about_set::~tarvo_about_set() = default;

void tarvo_about_set::paint (juce::Graphics& g)
{
    background.drawAt (g);
}

void tarvo_about_set::refreshFromDevice()
{
    DeviceInfoRecord device, connected;
    if (! copy_device_records (device, connected))
        return;

    const bool swapped = about_columns_swapped (get_device_model_class());
    showRecord (swapped ? connected : device, leftLabels);
    showRecord (swapped ? device : connected, rightLabels);
}
