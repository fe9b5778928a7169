#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include "pages/settings_page_rules.h"
#include "skin/held_picture.h"

// The device information page: one of the main page's six pages (page code 5). Two
// columns of labels show fields 1 to 4 of the device page's two information records, the
// device's on the left and its paired unit's on the right (swapped for model class 2), a
// single space for a record that is absent. It has no controls and writes nothing; the
// captions are part of the background picture.
class tarvo_about_set : public juce::Component
{
public:
    tarvo_about_set();
    ~tarvo_about_set() override;

    void paint (juce::Graphics&) override;

    // Shows the device page's two information records.
    void refreshFromDevice();

    //==============================================================================
    // By column (left, right), then field 1..4.
    std::unique_ptr<juce::Label> leftLabels[about_page::fieldsShown];
    std::unique_ptr<juce::Label> rightLabels[about_page::fieldsShown];

private:
    skin::HeldPicture background { "PANEL\\about.jpg" };
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (tarvo_about_set)
};
