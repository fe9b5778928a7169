#pragma once
#include "skin/held_picture.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class recPanel;

// The record page: paints the page's background and owns the recorder's working component.
class record_panel : public juce::Component
{
public:
    record_panel();
    ~record_panel() override;

    // Takes ownership of the recorder component and shows it.
    void setRecorder (std::unique_ptr<recPanel> recorder);
    recPanel* recorder() const noexcept { return content.get(); }

    void paint (juce::Graphics&) override;

private:
    std::unique_ptr<recPanel> content;
    skin::HeldPicture background { "PANEL\\rec.jpg" };
};
